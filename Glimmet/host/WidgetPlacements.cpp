/*
 * Converts placements to and from a compact JSON array of objects carrying the id, the family
 * name, x, y and an optional file with id and displayName, and stores that JSON under one key of a
 * settings suite obtained from a SuiteOpener. load returns an empty list when the suite cannot be
 * opened or the key holds no data; save returns false when the suite cannot be opened, and
 * otherwise returns the result of setData.
 */
#include "GlimmetHost/WidgetPlacements.h"

#include "PlatformQt/FromUtf8.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Snagwell {

namespace {
using Platform::fromUtf8;
std::string std8(const QString& text) { return text.toUtf8().toStdString(); }
} // namespace

WidgetPlacements::SuiteOpener WidgetPlacements::standardSuite() {
    return [] { return Platform::SettingsSuite::open(suiteName); };
}

QByteArray WidgetPlacements::encode(const std::vector<WidgetPlacement>& placements) {
    QJsonArray array;
    for (const WidgetPlacement& placement : placements) {
        QJsonObject object{{"id", placement.id},
                           {"family", fromUtf8(familyName(placement.family))},
                           {"x", placement.position.x()},
                           {"y", placement.position.y()}};
        // The file object is written only when the configuration has one; decode reads its absence
        // back as no file.
        if (const auto& file = placement.configuration.file)
            object.insert("file",
                          QJsonObject{{"id", fromUtf8(file->id)}, {"displayName", fromUtf8(file->displayName)}});
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::vector<WidgetPlacement> WidgetPlacements::decode(const QByteArray& json) {
    std::vector<WidgetPlacement> placements;
    // JSON that cannot be parsed, or is not an array, yields an empty array, so decode returns no
    // placements.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        const auto family = familyFromName(std8(object.value("family").toString()));
        const QString id = object.value("id").toString();
        // A record with an unknown family name or an empty or missing id is skipped on its own; a
        // missing x or y reads as 0.
        if (!family || id.isEmpty()) continue;
        WidgetPlacement placement{id, *family, QPoint(object.value("x").toInt(), object.value("y").toInt()), {}};
        const QJsonObject file = object.value("file").toObject();
        // A file is kept only when its id is a string; a missing displayName becomes an empty
        // string.
        if (file.value("id").isString())
            placement.configuration.file =
                IssuesFileEntity{std8(file.value("id").toString()), std8(file.value("displayName").toString())};
        placements.push_back(std::move(placement));
    }
    return placements;
}

std::vector<WidgetPlacement> WidgetPlacements::load(const SuiteOpener& openSuite) {
    auto suite = openSuite();
    if (!suite) return {};
    const auto bytes = suite->data(key);
    if (!bytes) return {};
    return decode(QByteArray::fromStdString(*bytes));
}

bool WidgetPlacements::save(const SuiteOpener& openSuite, const std::vector<WidgetPlacement>& placements) {
    auto suite = openSuite();
    if (!suite) return false;
    return suite->setData(key, encode(placements).toStdString());
}

} // namespace Snagwell
