#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Tracked.h"
#include "hub/UpdateCom.h"
#include "platform/engine/Object.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/view/ViewBase.h"

namespace bingo {

// The developer panel of the debug console: the test server for the next login, the simulated-server
// mode, an account-id override (typed, incremented or picked from the recent ones), the bound social
// accounts and logout. A plain view over "novice/login/prefab/view_login_config" of "ResPkg"; closing
// only hides it. Only developer builds show it, and only they honour what it stores. Main thread only.
class ViewLoginConfig : public ViewBase, public Tracked {
public:
    static constexpr const char* kRecentQpidPrefs = "RECENT_QPID_PREFS";
    static constexpr const char* kNotObtained = "未获取";
    static constexpr float kDeselectDelay = 0.3F;
    static constexpr std::size_t kRecentRows = 10;

    engine::Weak<engine::ui::Button> btnClose;
    engine::Weak<engine::ui::Button> btnTest;
    engine::Weak<engine::ui::Button> btnRefresh;
    engine::Weak<engine::ui::Button> btnGetBind;
    engine::Weak<engine::ui::Button> btnLogout;
    engine::Weak<engine::ui::Text> txtCurrentQpid;
    engine::Weak<engine::ui::InputField> inputQpid;
    engine::Weak<engine::ui::Button> btnAdd;
    engine::Weak<engine::ui::Button> btnUseQpid;
    engine::Weak<engine::ui::Toggle> toggleSim;
    engine::Weak<engine::ui::Toggle> toggleDisablePing;
    engine::Weak<engine::ui::ToggleGroup> toggleGroup;
    engine::Weak<engine::GameObject> RecentId;
    engine::Weak<engine::GameObject> recentContent;
    std::string mSelectedServerName;
    std::vector<std::string> recentIds;

    explicit ViewLoginConfig(std::string resPath);
    explicit ViewLoginConfig(engine::GameObject& transform);

    void Init() override;
    std::vector<ComponentBinder::Binding> Bindings() const override;

    void RefreshData();
    void RefreshSeverList();
    void OnToggleSimServer(bool isOn);
    void OnSelectServer(const std::string& serverId);
    void ApplyQpid();
    void AddQPID();
    void OnSelected(engine::ui::BaseEventData& eventData);
    void OnDeselected(engine::ui::BaseEventData& eventData);
    void OnInputValueChange(const std::string& value);
    // Stops the panel's scheduler; the objects stay.
    void Dispose() override;

    // What a server toggle shows for an id ("test4" is the LQA server).
    static std::string ServerLabel(const std::string& serverId);
    bool IsDisposed() const { return disposed_; }

private:
    // A listener that runs `Method` while the panel lives.
    template <auto Method, class... Args>
    std::function<void(Args...)> Action();
    void HideRecentAfterDeselect();
    // A press on a row of the open drop-down takes the focus from the input before the row's click
    // lands: that end of editing must leave the choice to the row.
    bool PressIsOnRecentRow() const;
    void StoreRecentIds() const;
    void PutQpid(const std::string& qpid);

    std::unique_ptr<UpdateCom> _updateCom = std::make_unique<UpdateCom>();
    bool disposed_ = false;
    bool hidePending_ = false;
};

}  // namespace bingo
