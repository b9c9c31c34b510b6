#pragma once

// The text of an estimate, one rule for the editor sheet and the detail pane's
// grid: a whole number in the signed 64-bit range as an integer, otherwise the
// shortest digits that read back as exactly the value, with an exponent only
// below one ten-thousandth and for whole numbers beyond that range.

#include <string>

namespace Snagwell {

struct EstimateText {
    enum class Form { whole, fixed, exponent, nonFinite };

    Form form = Form::whole;
    // Digits after the decimal point (of the mantissa in the exponent form).
    int fractionDigits = 0;
    // In C syntax: "3", "2.5", "0.0001", "1e-05", "1.2345678901234567e+19".
    std::string text;

    static EstimateText of(double value);
};

} // namespace Snagwell
