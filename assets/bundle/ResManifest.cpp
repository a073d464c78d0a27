/*
 * Turns the JSON text of the bundle table into rows of a name and its dependencies, kept in the
 * order of the text. The first fault found throws through one helper, so a caller gets a whole
 * table or none. An absent or null list counts as empty, while one of another type is an error.
 */
#include "assets/bundle/ResManifest.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/FormatError.h"
#include "platform/engine/JsonText.h"
#include "platform/packages/NameRules.h"

namespace tessaro::assetbundlemanager::runtime {

namespace {

// Not returning is what lets the code after each check use the value without an else branch.
[[noreturn]] void Fail(const std::string& what) { throw bingo::FormatError("Invalid bundle table: " + what); }

std::string BundleName(const nlohmann::json& value, const char* what) {
    if (!value.is_string()) Fail(std::string(what) + " is not a text");
    std::string name = value.get<std::string>();
    // Dependency names pass through here as well, so both kinds of name keep the same rule.
    if (!pkg::NameRules::IsSafeRelativeName(name))
        Fail(std::string(what) + " \"" + name + "\" is not a relative name");
    return name;
}

}  // namespace

ResManifest ResManifest::FromJson(std::string_view json) {
    std::string failure;
    const std::optional<nlohmann::json> parsed = engine::JsonText::TryParse(json, &failure);
    if (!parsed) Fail("not valid JSON: " + failure);
    const nlohmann::json& document = *parsed;
    if (!document.is_object()) Fail("not a JSON object");
    ResManifest manifest;
    const auto tables = document.find("Tables");
    // Both {} and {"Tables": null} give an empty manifest, while {"Tables": {}} fails at the next
    // check.
    if (tables == document.end() || tables->is_null()) return manifest;
    if (!tables->is_array()) Fail("\"Tables\" is not a list");
    for (const nlohmann::json& row : *tables) {
        if (!row.is_object()) Fail("a row is not an object");
        bingo::ABTableItem item;
        const auto name = row.find("Name");
        if (name == row.end()) Fail("a row has no \"Name\"");
        item.Name = BundleName(*name, "a bundle name");
        if (const auto dependencies = row.find("Dependencies");
            dependencies != row.end() && !dependencies->is_null()) {
            if (!dependencies->is_array()) Fail("\"Dependencies\" of \"" + item.Name + "\" is not a list");
            for (const nlohmann::json& dependency : *dependencies)
                item.Dependencies.push_back(BundleName(dependency, "a dependency name"));
        }
        manifest.Tables.push_back(std::move(item));
    }
    return manifest;
}

}  // namespace tessaro::assetbundlemanager::runtime
