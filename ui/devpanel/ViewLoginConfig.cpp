/*
 * Drives the login panel's controls: Init hooks listeners to the bound objects, loads the recent
 * ids, then fills the account line and the server toggles. A typed or picked id reaches the SDK
 * module through ApplyQpid, which also reorders and stores the recent list. Selecting the input
 * opens the drop-down, typing filters it, and deselecting schedules a delayed close that a new
 * selection cancels through hidePending_. A server choice goes to the preferences and out as an
 * event. Bound objects are held weakly, so they are tested for null before use.
 */
#include "ui/devpanel/ViewLoginConfig.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/BLog.h"
#include "core/NumberText.h"
#include "hub/Event.h"
#include "hub/GameBridge.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "hub/PlayerPrefKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "sdk/TQAccount.h"
#include "sdk/VendorMan.h"
#include "ui/devpanel/ServerListSO.h"

namespace bingo {

namespace {

// Applies while no server id has been stored yet.
constexpr const char* kDefaultTestServer = "test1";
constexpr const char* kLqaServer = "test4";

engine::Preferences& Prefs() { return engine::Engine::Current().GetPreferences(); }

// Splits the stored list at "|" and drops empty pieces: "a||b" gives "a" and "b", and an empty
// string gives no ids. The last piece has no separator after it, so its end is clamped to the
// size; start then becomes size + 1, which ends the loop.
std::vector<std::string> SplitRecent(const std::string& stored) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= stored.size()) {
        const std::size_t end = std::min(stored.find('|', start), stored.size());
        if (end > start) ids.push_back(stored.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

// The number after the one in `text`, or none for text that is no 64-bit integer or is the last one.
std::optional<std::string> NextNumber(const std::string& text) {
    try {
        const auto number = NumberText::Read<std::int64_t>(text);
        // Adding one to the largest value would overflow a signed integer, which is undefined
        // behaviour, so it is turned away before the sum.
        if (number == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
        return std::to_string(number + 1);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Walks depth first, an object's own toggles before those of its children. RefreshSeverList pairs
// the result with server ids by index, so the hierarchy's order decides which toggle shows which
// server.
void CollectToggles(engine::GameObject& object, std::vector<engine::ui::Toggle*>& into) {
    for (engine::ui::Toggle* toggle : object.GetComponents<engine::ui::Toggle>()) into.push_back(toggle);
    for (engine::GameObject* child : object.Children()) CollectToggles(*child, into);
}

}  // namespace

ViewLoginConfig::ViewLoginConfig(std::string resPath) : ViewBase(std::move(resPath)) {}
ViewLoginConfig::ViewLoginConfig(engine::GameObject& transform) : ViewBase(transform) {}

std::vector<ComponentBinder::Binding> ViewLoginConfig::Bindings() const {
    auto bindings = ViewBase::Bindings();
    using B = ComponentBinder;
    // The paths follow the prefab's hierarchy: moving or renaming an object there means changing
    // its entry here.
    const std::vector<B::Binding> own = {
        B::Bind<&ViewLoginConfig::btnClose>("btnClose", {"btnClose", ""}),
        B::Bind<&ViewLoginConfig::btnTest>("btnTest", {"layout/btnConsole/btnTest", ""}),
        B::Bind<&ViewLoginConfig::btnRefresh>("btnRefresh", {"layout/btnConsole/btnRefresh", ""}),
        B::Bind<&ViewLoginConfig::btnGetBind>("btnGetBind", {"layout/btnConsole/btnGetBind", ""}),
        B::Bind<&ViewLoginConfig::btnLogout>("btnLogout", {"layout/btnConsole/btnLogout", ""}),
        B::Bind<&ViewLoginConfig::txtCurrentQpid>("txtCurrentQpid", {"layout/qpid/txtCurrentQpid", ""}),
        B::Bind<&ViewLoginConfig::inputQpid>("inputQpid", {"layout/qpid/inputQpid", ""}),
        B::Bind<&ViewLoginConfig::btnAdd>("btnAdd", {"layout/qpid/btnAdd", ""}),
        B::Bind<&ViewLoginConfig::btnUseQpid>("btnUseQpid", {"layout/qpid/btnUseQpid", ""}),
        B::Bind<&ViewLoginConfig::toggleSim>("toggleSim", {"layout/server/toggleSim", ""}),
        B::Bind<&ViewLoginConfig::toggleDisablePing>("toggleDisablePing",
                                                     {"layout/server/toggleDisablePing", ""}),
        B::Bind<&ViewLoginConfig::toggleGroup>("toggleGroup", {"layout/serverList/toggle_group", ""}),
        B::Bind<&ViewLoginConfig::RecentId>("RecentId", {"RecentId", ""}),
        B::Bind<&ViewLoginConfig::recentContent>("recentContent", {"RecentId/Viewport/Content", ""}),
    };
    bindings.insert(bindings.end(), own.begin(), own.end());
    return bindings;
}

// Wraps a method as a listener. The token from Watch() is tested before the raw `self` is used,
// because `self` dangles once the panel is destroyed.
template <auto Method, class... Args>
std::function<void(Args...)> ViewLoginConfig::Action() {
    // The panel's objects may outlive the panel: their listeners then do nothing.
    return [life = Watch(), self = this](Args... args) {
        if (!life.expired()) (self->*Method)(args...);
    };
}

void ViewLoginConfig::Init() {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    ViewBase::Init();
    if (auto* close = btnClose.Get()) {
        close->onClick.AddListener([life = Watch(), self = this] {
            if (life.expired()) return;
            if (engine::GameObject* root = self->Transform()) root->SetActive(false);
        });
    }
    if (auto* refresh = btnRefresh.Get())
        refresh->onClick.AddListener(Action<&ViewLoginConfig::RefreshData>());
    // This listener, like the test and logout ones, uses nothing of the panel, so it needs no life
    // token.
    if (auto* bind = btnGetBind.Get())
        bind->onClick.AddListener([] { tessaro::TQAccount::Instance().GetBindInfo(); });
    if (auto* test = btnTest.Get()) test->onClick.AddListener([] {});
    if (auto* sim = toggleSim.Get()) {
        // Hooked up before the reset below, so that a change raised by SetIsOn(false) reaches
        // OnToggleSimServer.
        sim->onValueChanged.AddListener(Action<&ViewLoginConfig::OnToggleSimServer, bool>());
        sim->SetIsOn(false);
    }
    if (auto* ping = toggleDisablePing.Get()) ping->SetIsOn(false);
    if (auto* use = btnUseQpid.Get()) use->onClick.AddListener(Action<&ViewLoginConfig::ApplyQpid>());
    if (auto* input = inputQpid.Get()) {
        input->onEndEdit.AddListener([life = Watch(), self = this](const std::string&) {
            // Without the row check, typing "12" and then pressing the row "1234" would first
            // apply and store "12", and ApplyQpid would hide the drop-down before the row's click
            // lands.
            if (!life.expired() && !self->PressIsOnRecentRow()) self->ApplyQpid();
        });
        // Selection and deselection of the input arrive through an event trigger on its object,
        // which is added when the object has none.
        auto& trigger = input->GetGameObject().GetOrAddComponent<engine::ui::EventTrigger>();
        trigger.AddEntry(engine::ui::EventTrigger::EventTriggerType::Select,
                         Action<&ViewLoginConfig::OnSelected, engine::ui::BaseEventData&>());
        trigger.AddEntry(engine::ui::EventTrigger::EventTriggerType::Deselect,
                         Action<&ViewLoginConfig::OnDeselected, engine::ui::BaseEventData&>());
        input->onValueChanged.AddListener(Action<&ViewLoginConfig::OnInputValueChange, const std::string&>());
    }
    recentIds = SplitRecent(Prefs().GetString(kRecentQpidPrefs, ""));
    if (auto* add = btnAdd.Get()) add->onClick.AddListener(Action<&ViewLoginConfig::AddQPID>());
    if (auto* logout = btnLogout.Get()) {
        logout->onClick.AddListener([] {
            if (VendorMan* vendor = GameEntity::Vendor()) vendor->Logout();
        });
    }
    RefreshData();
    // Comes last because loading the server list can throw: by then the listeners are in place and
    // the account line is filled.
    RefreshSeverList();
}

void ViewLoginConfig::RefreshData() {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    engine::ui::Text* line = txtCurrentQpid.Get();
    // The placeholder goes in first, so the early return below leaves it showing when there is no
    // SDK module or no account id.
    if (line != nullptr) line->SetText(kNotObtained);
    VendorMan* vendor = GameEntity::Vendor();
    const std::string qpid = vendor != nullptr ? vendor->GetQpid() : std::string();
    if (qpid.empty()) return;
    if (line != nullptr) line->SetText(qpid);
    GameBridge::RefreshWindowConsoleVersionText();
}

std::string ViewLoginConfig::ServerLabel(const std::string& serverId) {
    return serverId == kLqaServer ? "test_LQA" : serverId;
}

// Pairs toggles with server ids by position. With three toggles and two ids the third toggle is
// hidden; ids beyond the last toggle are not shown. An exception from ServerListSO::Load passes
// through to the caller.
void ViewLoginConfig::RefreshSeverList() {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    const ServerListSO servers = ServerListSO::Load();
    const std::string stored = Prefs().GetString(PlayerPrefKey::TEST_SERVER_ID, kDefaultTestServer);
    std::vector<engine::ui::Toggle*> toggles;
    if (engine::ui::ToggleGroup* group = toggleGroup.Get()) CollectToggles(group->GetGameObject(), toggles);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        engine::ui::Toggle& toggle = *toggles[i];
        if (i >= servers.ServerList.size()) {
            toggle.GetGameObject().SetActive(false);
            continue;
        }
        const std::string& id = servers.ServerList[i];
        toggle.GetGameObject().SetActive(true);
        toggle.GetGameObject().SetName(id);
        engine::Weak<engine::ui::Text> label =
            toggle.GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
        if (engine::ui::Text* text = label.Get()) text->SetText(ServerLabel(id));
        // The id is captured by copy, since `servers` is gone when the listener runs. The listener
        // is added before SetIsOn below, so a change raised by that call already selects the
        // server and colours the label.
        toggle.onValueChanged.AddListener([life = Watch(), self = this, id, label](bool isOn) {
            if (life.expired()) return;
            if (isOn) self->OnSelectServer(id);
            if (engine::ui::Text* text = label.Get()) {
                text->SetText(isOn ? "<color=#00ff00>" + ServerLabel(id) + "</color>" : id);
            }
        });
        // Restores the stored choice. If the stored id is not in the list, this call turns no
        // toggle on.
        toggle.SetIsOn(id == stored);
    }
}

void ViewLoginConfig::OnToggleSimServer(bool isOn) {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    GameEntity::SetIsSimServer(isOn);
}

void ViewLoginConfig::OnSelectServer(const std::string& serverId) {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    mSelectedServerName = serverId;
    // The choice is written before the event goes out, so a handler that reads the preference
    // finds the new id.
    Prefs().SetString(PlayerPrefKey::TEST_SERVER_ID, serverId);
    Prefs().Save();
    IntEventSystem::Send(Event::TestServerChanged, serverId);
}

// Hands the input's text to the SDK module as the account override. Empty text clears the override
// and leaves the recent list alone. Without an SDK module a typed id still joins the recent list;
// only the hand-over is skipped.
void ViewLoginConfig::ApplyQpid() {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    engine::ui::InputField* input = inputQpid.Get();
    const std::string text = input != nullptr ? input->GetText() : std::string();
    VendorMan* vendor = GameEntity::Vendor();
    if (vendor == nullptr)
        BLog::Warning("ViewLoginConfig::ApplyQpid: there is no SDK module to take the account id");
    if (text.empty()) {
        if (vendor != nullptr) vendor->SetCustomQpid("");
    } else {
        if (vendor != nullptr) vendor->SetCustomQpid(text);
        // The stored list is joined by "|": an id holding one would come back as two.
        if (text.find('|') == std::string::npos) {
            // Removing an earlier entry first keeps the id from appearing twice and moves it to
            // the front: applying "9" to 7, 5, 9 gives 9, 7, 5.
            if (const auto found = std::find(recentIds.begin(), recentIds.end(), text);
                found != recentIds.end()) {
                recentIds.erase(found);
            }
            recentIds.insert(recentIds.begin(), text);
            StoreRecentIds();
        } else {
            BLog::Warning(
                "ViewLoginConfig::ApplyQpid: an id with '|' is applied but not kept among the recent ones");
        }
        if (engine::GameObject* recent = RecentId.Get()) recent->SetActive(false);
    }
    RefreshData();
}

void ViewLoginConfig::StoreRecentIds() const {
    std::string joined;
    // The separator goes in only between ids, giving the form that SplitRecent reads back, for
    // example "9|7|5".
    for (const std::string& id : recentIds) joined += (joined.empty() ? "" : "|") + id;
    Prefs().SetString(kRecentQpidPrefs, joined);
}

void ViewLoginConfig::PutQpid(const std::string& qpid) {
    if (engine::ui::InputField* input = inputQpid.Get()) input->SetText(qpid);
}

// Puts the next number into the input without calling ApplyQpid itself. Text in the input takes
// precedence: "1001" becomes "1002". The SDK module's override is used only when the input is
// empty, so text that is not a number changes nothing.
void ViewLoginConfig::AddQPID() {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    engine::ui::InputField* input = inputQpid.Get();
    if (input == nullptr) return;
    std::optional<std::string> next;
    if (!input->GetText().empty()) {
        next = NextNumber(input->GetText());
    } else if (VendorMan* vendor = GameEntity::Vendor(); vendor != nullptr && !vendor->CustomQpid().empty()) {
        next = NextNumber(vendor->CustomQpid());
    }
    if (next) PutQpid(*next);
}

void ViewLoginConfig::OnSelected(engine::ui::BaseEventData& /*eventData*/) {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    // Cleared ahead of the early return, so the close is cancelled even when there are no recent
    // ids to show.
    hidePending_ = false;  // a pending close of the drop-down is called off
    if (recentIds.empty()) return;
    engine::GameObject* recent = RecentId.Get();
    if (recent != nullptr) {
        recent->SetActive(true);
        if (auto* rect = recent->GetComponent<engine::ui::RectTransform>())
            rect->localScale = engine::ui::Vector3::One();
    }
    // Fills the rows for the text already in the input; opening the drop-down involves no edit
    // that would do it.
    OnInputValueChange(inputQpid.Get() != nullptr ? inputQpid.Get()->GetText() : std::string());
}

// Shows the recent ids that contain the text anywhere, newest first. With ids "1201", "3120" and
// "45", the text "120" fills two rows and hides the rest, up to kRecentRows. Empty text matches
// every id. Matches beyond the available rows are dropped.
void ViewLoginConfig::OnInputValueChange(const std::string& value) {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    std::vector<std::string> matches;
    for (const std::string& id : recentIds) {
        if (id.find(value) != std::string::npos) matches.push_back(id);
    }
    engine::GameObject* content = recentContent.Get();
    if (content == nullptr) return;
    const auto rows = content->Children();
    for (std::size_t i = 0; i < rows.size() && i < kRecentRows; ++i) {
        engine::GameObject& row = *rows[i];
        row.SetActive(i < matches.size());
        if (i >= matches.size()) continue;
        const std::string id = matches[i];
        if (!row.Children().empty()) {
            if (auto* text = row.Children()[0]->GetComponentInChildren<engine::ui::Text>(true))
                text->SetText(id);
        }
        if (auto* button = row.GetComponent<engine::ui::Button>()) {
            // Rows are reused at each change of the text. Without this, one click would also apply
            // the ids the row held earlier.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([life = Watch(), self = this, id] {
                if (life.expired()) return;
                self->PutQpid(id);
                self->ApplyQpid();
            });
        }
    }
}

bool ViewLoginConfig::PressIsOnRecentRow() const {
    const engine::GameObject* recent = RecentId.Get();
    const engine::GameObject* content = recentContent.Get();
    if (recent == nullptr || content == nullptr || !recent->ActiveInHierarchy()) return false;
    const engine::Input& input = engine::Engine::Current().GetInput();
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    // Editing that ends without a pointer press, such as by a key, is not a row pick, so the text
    // gets applied.
    if (!input.GetPointerDown() || events == nullptr) return false;
    const auto hits = events->RaycastAll(input.PointerPosition());
    if (hits.empty()) return false;
    // The hit may be a label deep inside a row, so the walk climbs the parents until it meets the
    // list's content. Only the first hit counts.
    for (const engine::GameObject* node = hits.front().gameObject.Get(); node != nullptr;
         node = node->Parent()) {
        if (node == content) return true;
    }
    return false;
}

void ViewLoginConfig::OnDeselected(engine::ui::BaseEventData& /*eventData*/) {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    // Dispose has stopped the scheduler, so nothing more may be scheduled on it.
    if (disposed_) return;
    // One close per deselect: the last one wins, and a select in between calls it off.
    const UpdateCom::Callback hide =
        UpdateCom::Callback::Bind<&ViewLoginConfig::HideRecentAfterDeselect>(this);
    _updateCom->StopSchedule(hide);
    hidePending_ = true;
    // Runs once after 0.3 seconds; until then the rows stay active, so that a click on one can
    // still land.
    _updateCom->ScheduleInterval(kDeselectDelay, hide, 1);
}

void ViewLoginConfig::HideRecentAfterDeselect() {
    // OnSelected clears the flag but leaves the schedule running, so a cancelled close still
    // arrives here and must do nothing.
    if (!hidePending_) return;
    hidePending_ = false;
    if (engine::GameObject* recent = RecentId.Get()) {
        recent->SetActive(false);
    } else {
        // With no drop-down object left, the panel disposes itself from within the scheduler's
        // callback.
        Dispose();
    }
}

void ViewLoginConfig::Dispose() {
    BINGO_MAIN_THREAD_ONLY("ViewLoginConfig");
    ViewBase::Dispose();
    // The base class's part runs on every call, the panel's own part only on the first.
    if (disposed_) return;
    disposed_ = true;
    // Kept, stopped, until the panel goes: it may be disposing from inside its own step.
    _updateCom->Dispose();
}

}  // namespace bingo
