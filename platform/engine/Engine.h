#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentList.h"
#include "platform/engine/Console.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GraphicsInfo.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"

namespace engine {

struct EngineConfig {
    // Writable root of the application. Empty: preferences stay in memory and nothing is written.
    std::filesystem::path persistentDataPath;
    std::filesystem::path streamingAssetsPath;
    // Folder of the built-in resources.
    std::filesystem::path builtinDataPath = BINGO_DATA_DIR;
    // Files here replace the built-in resources of the same name; empty: none.
    std::filesystem::path builtinOverlayPath;
    // Real time source; a `ManualClock` when none is given and `manualClock` is set.
    std::unique_ptr<Clock> clock;
    bool manualClock = false;
    bool echoConsole = false;
};

// The headless engine: the scene, the frame loop and the platform facts. One exists at a time and is
// reachable through `Engine::Current()`, as the platform's services are reachable from anywhere.
//
// A frame runs, in order: the frame pumps of the platform services, pending starts, fixed steps (0.02 s each,
// accumulated), the per-frame notification of every active and enabled component, resumption of routines, the
// late-frame notification, then the destruction of objects destroyed during the frame. An error thrown by a
// notification or a routine step is reported on the console and ends only that step or routine.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();
    // The thread that made the engine and runs its frames.
    std::thread::id MainThreadId() const { return mainThread_; }

    // --- Frame loop -------------------------------------------------------------------------------
    void RunFrame();
    // With a manual clock: advance real and scaled time by exactly `seconds`, then run one frame.
    void Step(double seconds);
    void StepFrames(int frames, double secondsEach);
    ManualClock& GetManualClock();
    const FrameTime& Time() const { return time_; }
    // Real seconds since the engine started, read from the clock at the call rather than at the
    // frame's start: what code that holds up the main thread measures itself by.
    double RealtimeSinceStartup() const { return clock_->Now() - startNow_; }
    void SetTimeScale(double scale) { time_.timeScale = scale; }
    // The wall clock in UTC: the system's time at the engine's start, moved on by the engine's clock,
    // so that on a manual clock dates move only with `Advance`. Callable from any thread.
    std::chrono::system_clock::time_point UtcNow() const;
    // Sets the wall clock to `now` from here on (tests; a clock set back by the user).
    void SetUtcNow(std::chrono::system_clock::time_point now);

    // --- Scene -------------------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys a scene object (with its children) or a component at the end of the frame.
    void Destroy(Object& target);
    // Destroys at once. Never call it on the object whose notification or routine is running.
    void DestroyImmediate(Object& target);
    // Destroys every top-level object not kept across loads, at the end of the frame.
    void LoadScene(std::string name);
    const std::string& SceneName() const { return sceneName_; }
    std::vector<GameObject*> RootObjects() const;
    // An active object by name, or by path from a top-level object ("UIRoot/fakeLoading").
    GameObject* FindObject(std::string_view nameOrPath) const;
    // The first component of type T on an active object, in creation order.
    template <class T>
    T* FindFirst() const {
        for (const auto& object : objects_) {
            if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // --- Application life -------------------------------------------------------------------------
    void SendPause(bool paused);
    void SendFocus(bool focused);
    // Delivers the quit notice to every component, once.
    void Quit();
    bool HasQuit() const { return quitDelivered_; }

    // --- Platform facts and services ---------------------------------------------------------------
    Console& GetConsole() { return console_; }
    Input& GetInput() { return input_; }
    Screen& GetScreen() { return screen_; }
    Application& GetApplication() { return application_; }
    GraphicsInfo& GetGraphics() { return graphics_; }
    SystemInfo& GetSystemInfo() { return systemInfo_; }
    Preferences& GetPreferences() { return *preferences_; }
    const Resources& GetResources() const { return resources_; }
    RoutineScheduler& Routines() { return routines_; }

    // A platform service of this engine (the web layer's transfers...), made on first use with the
    // engine as its argument, and destroyed with the engine after the scene, newest first.
    template <class T>
    T& Service() {
        static_assert(std::is_base_of_v<EngineService, T>);
        if (T* existing = FindService<T>()) return *existing;
        auto made = std::make_unique<T>(*this);
        T& service = *made;
        services_.push_back(std::move(made));
        return service;
    }
    template <class T>
    T* FindService() const {
        for (const auto& service : services_) {
            if (auto* typed = dynamic_cast<T*>(service.get())) return typed;
        }
        return nullptr;
    }

    // Work that a platform service must do once per frame before any component sees the frame
    // (completing transfers, draining queues). Pumps run in the order they were added.
    using FramePumpId = std::uint64_t;
    FramePumpId AddFramePump(std::function<void()> pump);
    void RemoveFramePump(FramePumpId id);

    // Reports an error that escaped a notification or a routine, and tells the log-message listeners.
    void ReportError(std::string_view where, const std::exception_ptr& error);

private:
    friend class GameObject;
    friend class Component;

    // Runs one notification inside the error boundary.
    template <class Fn>
    void Guard(std::string_view where, Fn&& notify) {
        try {
            notify();
        } catch (...) {
            ReportError(where, std::current_exception());
        }
    }
    template <class Fn>
    void ForEachLive(Fn&& notify);
    template <class Fn>
    void ForEachStarted(Fn&& notify);
    void RunFramePumps();
    void StartPending();
    void RunFixedSteps();
    void ProcessDestroyQueue();
    void DestroyNow(Object& target);
    void DestroyObjectTree(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Register(Component& component);
    void NotifyCreated(Component& component);
    void NotifyActivation(Component& component, bool nowActive);
    // Notifies the components of a tree whose activity in the hierarchy changed.
    void ActivityChanged(GameObject& root, bool nowActive);
    void CollectComponents(GameObject& root, std::vector<Weak<Component>>& found) const;

    EngineConfig config_;
    std::unique_ptr<Clock> clock_;
    double startNow_ = 0.0;
    double lastNow_ = 0.0;
    // The wall clock's reading at clock reading 0, in system-clock ticks.
    std::atomic<std::chrono::system_clock::rep> utcOrigin_{0};
    double fixedAccumulator_ = 0.0;
    double levelLoadTime_ = 0.0;
    FrameTime time_;
    Console console_;
    Input input_;
    Screen screen_;
    Application application_;
    GraphicsInfo graphics_;
    SystemInfo systemInfo_;
    std::unique_ptr<Preferences> preferences_;
    Resources resources_;
    RoutineScheduler routines_;

    struct FramePump {
        FramePumpId id;
        std::shared_ptr<const std::function<void()>> pump;
    };
    std::vector<FramePump> pumps_;
    FramePumpId nextPumpId_ = 1;
    const std::thread::id mainThread_ = std::this_thread::get_id();
    std::vector<std::unique_ptr<EngineService>> services_;

    std::vector<std::shared_ptr<GameObject>> objects_;
    ComponentList components_;
    std::vector<std::weak_ptr<Object>> destroyQueue_;
    std::string sceneName_ = "Main";
    bool inFrame_ = false;
    bool quitDelivered_ = false;
};

}  // namespace engine
