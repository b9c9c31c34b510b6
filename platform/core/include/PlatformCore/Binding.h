#pragma once

// A value with its setter, for state that a view reads and a child view writes
// (a flag of the parent, one field of a record).

#include <functional>
#include <utility>

namespace Platform {

template <class T>
class Binding {
public:
    Binding(std::function<T()> get, std::function<void(T)> set) : get_(std::move(get)), set_(std::move(set)) {}
    // A binding to a variable that outlives it.
    static Binding to(T& variable) {
        return Binding([&variable] { return variable; }, [&variable](T value) { variable = std::move(value); });
    }

    T get() const { return get_(); }
    void set(T value) const { set_(std::move(value)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
};

} // namespace Platform
