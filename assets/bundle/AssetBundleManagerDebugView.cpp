/*
 * Draws a debug window with counts, bundles, requests and scene buttons for the bundle manager.
 * Init stores the table handle and registers DrawWin with the GUI layer, which calls it to draw;
 * OnDestroyed takes the window away again. Each draw reads the live tables afresh, and only the
 * open panel and the names of the selected entries are remembered in between. Buttons that load or
 * unload go through the AssetBundleManager facade inside Press, which logs exceptions instead of
 * letting them reach the GUI.
 */
#include "assets/bundle/AssetBundleManagerDebugView.h"

#include <algorithm>
#include <memory>

#include "assets/bundle/ABConfigHandle.h"
#include "assets/bundle/AssetBundleManager.h"
#include "core/AssetsFileSystem.h"
#include "core/BLog.h"
#include "platform/engine/Engine.h"
#include "updater/ABConfigInfoClient.h"

namespace tessaro::assetbundlemanager::runtime::diagnostics {

namespace {

constexpr float kWindowShare = 0.8F;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A scene load over frames, awaited until the engine has done it.
engine::Routine LoadSceneRoutine(std::string scene) {
    // The scene name is a by-value parameter, so the coroutine frame owns its copy and the name
    // outlives the draw call that started the routine.
    const std::shared_ptr<bingo::SceneOperation> operation =
        AssetBundleManager::LoadSceneAsync(scene, bingo::LoadSceneMode::Single);
    while (!operation->IsDone()) co_await engine::NextFrame();
}

// Runs a facade call of a button; what it throws is logged, so the window goes on drawing.
template <class Call>
void Press(std::string_view button, Call&& call) {
    // The call runs before Press returns, so its lambda may capture the caller's locals by
    // reference. Exceptions not derived from std::exception pass through.
    try {
        call();
    } catch (const std::exception& error) {
        bingo::BLog::Exception(error, "AB Debug View button \"" + std::string(button) + "\"");
    }
}

}  // namespace

void AssetBundleManagerDebugView::Init(const bingo::ABConfigHandle* handle) {
    // A second call changes nothing, not even the stored handle, so one view adds one window.
    if (initialize_) return;
    abConfigHandle_ = handle;
    const auto& screen = GetEngine().GetScreen();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    // Position and size of a centred area: a 1000 by 500 screen gives 100, 50, 800, 400. The
    // screen is read only here, so a later resize does not change it.
    windPos_ = {(width - kWindowShare * width) / 2, (height - kWindowShare * height) / 2,
                kWindowShare * width, kWindowShare * height};
    initialize_ = true;
    // The callback holds a bare this, so the window must be removed before the view goes;
    // OnDestroyed does that with the id kept here.
    window_ = GetEngine().Service<engine::gui::GuiLayer>().AddWindow(
        kTitle, [this](engine::gui::Gui& gui) { DrawWin(gui); });
}

void AssetBundleManagerDebugView::OnDestroyed() {
    if (window_ == 0) return;
    // FindService can answer null, and then there is no layer to remove the window from.
    if (auto* layer = GetEngine().FindService<engine::gui::GuiLayer>()) layer->RemoveWindow(window_);
    window_ = 0;
}

std::string AssetBundleManagerDebugView::GetSceneName(std::string_view scenePath) {
    // "abscene/testscene" gives "testscene"; a path without a slash is returned whole.
    const auto slash = scenePath.rfind('/');
    return std::string(slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1));
}

std::vector<std::string> AssetBundleManagerDebugView::GrabResourceSystemInfo() const {
    std::vector<std::string> lines;
    if (const auto& client = bingo::AssetsFileSystem::ConfigInfoClient)
        lines.push_back("App Version : " + client->Ver);
    lines.emplace_back("Resource Mode : Vessa resource ");
    // Without a table handle only the lines above are shown, as the counts come from its tables.
    if (abConfigHandle_ == nullptr) return lines;
    const auto& requests = abConfigHandle_->Requests();
    const auto done = std::count_if(requests.begin(), requests.end(),
                                    [](const auto& entry) { return entry.second->IsDone; });
    lines.push_back("Total ab count : " + std::to_string(abConfigHandle_->Items().size()));
    lines.push_back("Total ab request count : " + std::to_string(requests.size()));
    lines.push_back("Current loading ab count : " + std::to_string(abConfigHandle_->LoadingCount()));
    lines.push_back("Current loaded request count : " + std::to_string(done));
    return lines;
}

void AssetBundleManagerDebugView::DrawWin(engine::gui::Gui& gui) {
    for (const std::string& line : GrabResourceSystemInfo()) gui.Text(line);
    gui.Separator();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) gui.SameLine();
        // Set before the panel is chosen below, so a click shows its panel in the same draw. Index
        // 0 is the bundle list, and any other index shows the requests.
        if (gui.Button(names[i])) selectedAbViewIdx = static_cast<std::int32_t>(i);
    }
    gui.Separator();
    if (selectedAbViewIdx == 0) {
        DrawAbItemInfo(gui);
    } else {
        DrawRequestInfo(gui);
    }
    gui.Separator();
    DrawSceneButtons(gui, "tanksexample", "TanksExample");
    DrawSceneButtons(gui, "testscene", "testscene");
}

void AssetBundleManagerDebugView::DrawSceneButtons(engine::gui::Gui& gui, std::string_view scene,
                                                   std::string_view caption) {
    const std::string name(scene);
    const std::string shown(caption);
    // Draws one button and runs its call on a click. SameLine before every button but the first
    // keeps a scene's six buttons on one row.
    const auto button = [&gui](const std::string& label, bool first, auto&& call) {
        if (!first) gui.SameLine();
        if (gui.Button(label)) Press(label, call);
    };
    using bingo::LoadSceneMode;
    button("Load " + shown + " Single", true,
           [&] { AssetBundleManager::LoadScene(name, LoadSceneMode::Single); });
    button("UnLoad " + name, false, [&] { AssetBundleManager::UnLoadScene(name); });
    button("Load " + shown + " Single Async", false,
           [&] { AssetBundleManager::LoadSceneAsync(name, LoadSceneMode::Single); });
    button("UnLoad " + name + " Async", false, [&] { AssetBundleManager::UnLoadSceneAsync(name); });
    button("Load " + shown + " Additive", false,
           [&] { AssetBundleManager::LoadScene(name, LoadSceneMode::Additive); });
    button("Async Load " + shown + " Additive", false,
           [&] { AssetBundleManager::LoadSceneAsync(name, LoadSceneMode::Additive); });
}

std::vector<const bingo::ABItem*> AssetBundleManagerDebugView::SortedItems() const {
    std::vector<const bingo::ABItem*> items;
    if (abConfigHandle_ == nullptr) return items;
    for (const auto& [key, item] : abConfigHandle_->Items()) items.push_back(item.get());
    // Ordered by name so that the buttons keep their order from draw to draw, whatever order the
    // table yields. The pointers are borrowed from the table, which keeps ownership.
    std::sort(items.begin(), items.end(), [](const auto* a, const auto* b) { return a->Name() < b->Name(); });
    return items;
}

std::vector<std::pair<std::string, const bingo::ABRequest*>> AssetBundleManagerDebugView::SortedRequests()
    const {
    std::vector<std::pair<std::string, const bingo::ABRequest*>> requests;
    if (abConfigHandle_ == nullptr) return requests;
    for (const auto& [key, request] : abConfigHandle_->Requests()) requests.emplace_back(key, request.get());
    std::sort(requests.begin(), requests.end());
    return requests;
}

void AssetBundleManagerDebugView::DrawAbItemInfo(engine::gui::Gui& gui) {
    const bingo::ABItem* selected = nullptr;
    for (const bingo::ABItem* item : SortedItems()) {
        // The click is stored before the comparison, so it takes effect in this draw. The
        // selection is kept by name, not by pointer: once a bundle has left the table no name
        // matches, and the prompt below appears.
        if (gui.Button(item->Name())) curSelectedAbItem_ = item->Name();
        if (item->Name() == curSelectedAbItem_) selected = item;
    }
    gui.Separator();
    if (selected == nullptr) {
        gui.Text("Pleause select a ab item");
        return;
    }
    const std::string name = selected->Name();
    // Bundles under "abscene/" are treated as scenes and get the scene calls with the bare name;
    // the others are loaded as assets by their full name.
    if (name.starts_with("abscene/")) {
        const std::string scene = GetSceneName(name);
        if (gui.Button("Load Scene"))
            Press("Load Scene", [&] { AssetBundleManager::LoadScene(scene, bingo::LoadSceneMode::Single); });
        gui.SameLine();
        if (gui.Button("Unload Scene"))
            Press("Unload Scene", [&] { AssetBundleManager::UnLoadScene(scene); });
        gui.SameLine();
        if (gui.Button("Load Scene Async"))
            Press("Load Scene Async", [&] { StartRoutine(LoadSceneRoutine(scene)); });
    } else {
        if (gui.Button("Load")) Press("Load", [&] { AssetBundleManager::Load(name); });
        gui.SameLine();
        if (gui.Button("LoadAndInit"))
            Press("LoadAndInit", [&] {
                AssetBundleManager::LoadAndInit(
                    name, [](engine::GameObject*) {}, false);
            });
    }
    gui.Text("Refer count : " + std::to_string(selected->UseCount));
    gui.Text("Dependencies : ");
    if (selected->Dependencies) {
        // A null entry is drawn as an empty text.
        for (const bingo::ABItem* dependency : *selected->Dependencies)
            gui.Text(dependency ? dependency->Name() : "");
    }
}

void AssetBundleManagerDebugView::DrawRequestInfo(engine::gui::Gui& gui) {
    const bingo::ABRequest* selected = nullptr;
    for (const auto& [key, request] : SortedRequests()) {
        // A loaded request is labelled "Done" plus its path, any other by its key. The key is what
        // is remembered, so the selection survives the change of label when the load ends.
        if (gui.Button(request->IsDone ? "Done" + request->Path : key)) curSelectedAbRequest_ = key;
        if (key == curSelectedAbRequest_) selected = request;
    }
    gui.Separator();
    if (selected == nullptr) {
        gui.Text("Pleause select a request item");
        return;
    }
    gui.Text("Path : " + selected->Path);
    gui.Text("UserCount : " + std::to_string(selected->UseCount));
    gui.Text(std::string("IsDone : ") + TrueFalse(selected->IsDone));
    gui.Text(std::string("IsScene : ") + TrueFalse(selected->IsScene));
}

}  // namespace tessaro::assetbundlemanager::runtime::diagnostics
