/*
 * Finds labels left in English by walking the object tree and looking up their texts in a set of
 * the values from data/lang_en.json.
 */
#include "tests/support/EnglishTexts.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/ui/Text.h"
#include "tests/support/DataFile.h"

namespace bingo::testing {

namespace {

const std::set<std::string> kBrandNames = {"Facebook", "Apple", "Google"};

// The file is read and parsed on the first call only; later calls share the set, in which equal
// texts of different keys fall together.
const std::set<std::string>& EnglishTable() {
    static const std::set<std::string> texts = [] {
        std::set<std::string> all;
        const nlohmann::json table = nlohmann::json::parse(ReadDataFile("data/lang_en.json"));
        for (const auto& [key, text] : table.items()) all.insert(text.get<std::string>());
        return all;
    }();
    return texts;
}

void Collect(const engine::GameObject& object, std::vector<std::string>& english) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    if (const auto* label = object.GetComponent<engine::ui::Text>(); label != nullptr && label->Enabled()) {
        const std::string& text = label->GetText();
        // Only a whole text matches, so a label that adds a number to an English phrase is not
        // reported.
        if (EnglishTable().contains(text) && !kBrandNames.contains(text)) english.push_back(text);
    }
    for (const engine::GameObject* child : object.Children()) Collect(*child, english);
}

}  // namespace

std::vector<std::string> EnglishTextsShown(const engine::GameObject& root) {
    std::vector<std::string> english;
    Collect(root, english);
    return english;
}

}  // namespace bingo::testing
