/*
 * Runs the scene and the frame loop on one clock. RunFrame measures the time since the last frame
 * and then drives pumps, components and routines in a fixed order, with each component
 * notification inside Guard so that one failure does not stop the others. The scene's objects are
 * owned by one flat list, while the tree links them by plain pointers. Destroy only queues weak
 * references, which are processed at the end of the frame; changes in activity or enabling refresh
 * the component list before they notify.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/engine/AtomicFileWriter.h"
#include "platform/engine/Errors.h"

namespace engine {

namespace {

std::atomic<Engine*> current{nullptr};

// A clock given in the configuration wins over the manualClock flag. It is moved out, so config_
// no longer holds it afterwards.
std::unique_ptr<Clock> MakeClock(EngineConfig& config) {
    if (config.clock) return std::move(config.clock);
    if (config.manualClock) return std::make_unique<ManualClock>();
    return std::make_unique<SteadyClock>();
}

std::filesystem::path PreferencesFile(const EngineConfig& config) {
    return config.persistentDataPath.empty() ? std::filesystem::path()
                                             : config.persistentDataPath / "prefs.sqlite";
}

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(MakeClock(config_)),
      console_(config_.echoConsole),
      preferences_(std::make_unique<Preferences>(PreferencesFile(config_))),
      resources_(config_.builtinDataPath, config_.builtinOverlayPath),
      routines_([this](const std::string& what) {
          const std::string message = "Routine ended by an error: " + what;
          console_.Exception(message);
      }) {
    Engine* expected = nullptr;
    // The exchange claims the single engine slot only when it is free. A second engine throws
    // here, and since its destructor then never runs, the first one stays registered.
    if (!current.compare_exchange_strong(expected, this)) {
        throw std::logic_error("only one engine may exist at a time");
    }
    // Temporary files of one-step writes that a crash cut short; nothing is writing yet.
    if (!config_.persistentDataPath.empty()) AtomicFileWriter::RemoveLeftovers(config_.persistentDataPath);
    application_.persistentDataPath = config_.persistentDataPath;
    application_.streamingAssetsPath = config_.streamingAssetsPath;
    startNow_ = clock_->Now();
    lastNow_ = startNow_;
    SetUtcNow(std::chrono::system_clock::now());
}

Engine::~Engine() {
    routines_.StopAll();
    // Top-level objects, each with its children, through the destroy queue: a destroyed notification
    // may destroy another top-level object, at once or at the end of the pass.
    destroyQueue_.clear();
    // Destroy only queues weak references, so an object that an earlier notification has already
    // destroyed is skipped when its turn comes.
    for (GameObject* root : RootObjects()) Destroy(*root);
    ProcessDestroyQueue();
    objects_.clear();
    // After the scene, whose destroyed notifications may still use them; newest first.
    while (!services_.empty()) services_.pop_back();
    pumps_.clear();
    // Cleared last, so that destroyed notifications and service destructors above can still reach
    // the engine through Current.
    current.store(nullptr);
}

Engine& Engine::Current() {
    Engine* engine = current.load();
    if (engine == nullptr) throw std::logic_error("no engine is running");
    return *engine;
}

Engine* Engine::TryCurrent() { return current.load(); }

namespace {

std::chrono::system_clock::duration ClockTicks(double seconds) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace

std::chrono::system_clock::time_point Engine::UtcNow() const {
    // Relaxed order is enough because the origin is a single value that publishes no other data.
    const std::chrono::system_clock::duration origin(utcOrigin_.load(std::memory_order_relaxed));
    return std::chrono::system_clock::time_point(origin + ClockTicks(clock_->Now()));
}

void Engine::SetUtcNow(std::chrono::system_clock::time_point now) {
    // Stores what the wall clock would read at clock reading 0. Setting 1000 s at clock reading 5
    // stores 995, so at reading 8 UtcNow gives 1003.
    utcOrigin_.store((now.time_since_epoch() - ClockTicks(clock_->Now())).count(), std::memory_order_relaxed);
}

// --- Frame loop ---------------------------------------------------------------------------------------

template <class Fn>
void Engine::ForEachLive(Fn&& notify) {
    // Components added during the pass wait for the next one.
    components_.ForEach(ComponentList::Which::Live, notify);
}

template <class Fn>
void Engine::ForEachStarted(Fn&& notify) {
    // A component added during the frame gets its first steps after its start, in the next frame.
    components_.ForEach(ComponentList::Which::Started, notify);
}

void Engine::RunFrame() {
    if (inFrame_) throw std::logic_error("a frame cannot run inside a frame");
    inFrame_ = true;

    const double now = clock_->Now();
    // A clock that steps backwards gives a frame of zero length, never a negative one.
    time_.unscaledDeltaTime = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    // Only the scaled times follow timeScale: at scale 0.5, a real 0.1 s adds 0.05 to time and 0.1
    // to unscaledTime.
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad = time_.time - levelLoadTime_;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    input_.BeginFrame();
    RunFramePumps();
    // Starts come before the fixed and per-frame updates, so a component pending at this point
    // gets OnStart and its first updates in the same frame.
    StartPending();
    RunFixedSteps();
    ForEachStarted([this](Component& c) { Guard("update", [&] { c.OnUpdate(); }); });
    routines_.ResumeReady();
    ForEachStarted([this](Component& c) { Guard("late update", [&] { c.OnLateUpdate(); }); });
    // Objects destroyed during the frame stay usable through the late updates and go only here.
    ProcessDestroyQueue();

    inFrame_ = false;
    // A quit requested during the frame is delivered once the frame is over and its destroyed
    // objects are gone.
    if (application_.QuitRequested()) Quit();
}

void Engine::Step(double seconds) {
    GetManualClock().Advance(seconds);
    RunFrame();
}

void Engine::StepFrames(int frames, double secondsEach) {
    for (int i = 0; i < frames; ++i) Step(secondsEach);
}

ManualClock& Engine::GetManualClock() {
    // Checks the clock's real type, so a ManualClock handed over in the configuration works as
    // well as one made through the flag.
    auto* manual = dynamic_cast<ManualClock*>(clock_.get());
    if (manual == nullptr) throw std::logic_error("this engine runs on real time, not on a manual clock");
    return *manual;
}

Engine::FramePumpId Engine::AddFramePump(std::function<void()> pump) {
    if (!pump) throw std::invalid_argument("a frame pump needs a function");
    const FramePumpId id = nextPumpId_++;
    // The function is held by shared pointer, so the snapshot in RunFramePumps keeps a pump alive
    // while it removes itself.
    pumps_.push_back({id, std::make_shared<const std::function<void()>>(std::move(pump))});
    return id;
}

void Engine::RemoveFramePump(FramePumpId id) {
    std::erase_if(pumps_, [id](const FramePump& entry) { return entry.id == id; });
}

void Engine::RunFramePumps() {
    // A pump added by a pump runs from the next frame; one removed by a pump does not run again.
    const auto snapshot = pumps_;
    for (const auto& entry : snapshot) {
        const bool stillAdded = std::any_of(pumps_.begin(), pumps_.end(),
                                            [&](const FramePump& added) { return added.id == entry.id; });
        if (stillAdded) Guard("frame pump", [&] { (*entry.pump)(); });
    }
}

void Engine::StartPending() {
    components_.ForEach(ComponentList::Which::Unstarted, [this](Component& c) {
        // Marked and refreshed before OnStart runs, so a pass begun inside it does not start the
        // component twice. An OnStart that throws is not tried again either.
        c.started_ = true;
        components_.Refresh(c);
        Guard("start", [&] { c.OnStart(); });
    });
}

void Engine::RunFixedSteps() {
    // The cap bounds how many steps a long stall can cause; the time beyond it is dropped for
    // fixed steps. Below the cap, a frame of 0.05 s runs two steps and carries 0.01 s over to the
    // next frame.
    fixedAccumulator_ += std::min(time_.deltaTime, FrameTime::kMaximumDeltaTime);
    // A little slack, so that steps of exactly 0.02 s are not lost to rounding.
    constexpr double kSlack = 1e-9;
    while (fixedAccumulator_ + kSlack >= FrameTime::kFixedDeltaTime) {
        fixedAccumulator_ -= FrameTime::kFixedDeltaTime;
        ForEachStarted([this](Component& c) { Guard("fixed update", [&] { c.OnFixedUpdate(); }); });
    }
}

// --- Scene ----------------------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    // Shared ownership is required because destruction later takes weak and shared references from
    // the object itself.
    auto object = std::make_shared<GameObject>(GameObject::Key{}, *this, std::move(name));
    GameObject& created = *object;
    objects_.push_back(std::move(object));
    if (parent != nullptr) created.SetParent(parent);
    return created;
}

void Engine::Destroy(Object& target) {
    // Queuing the same target twice does no harm: by the second entry it is either gone or marked
    // destroyed, and DestroyNow returns.
    if (target.IsDestroyed()) return;
    destroyQueue_.push_back(target.weak_from_this());
}

void Engine::DestroyImmediate(Object& target) { DestroyNow(target); }

void Engine::ProcessDestroyQueue() {
    // Destroyed notifications may destroy more; those go in the same pass.
    while (!destroyQueue_.empty()) {
        // The batch is moved out because notifications append to destroyQueue_ while it is being
        // walked. The outer loop then takes what they added.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& weak : queue) {
            if (const auto target = weak.lock()) DestroyNow(*target);
        }
    }
}

void Engine::DestroyNow(Object& target) {
    if (target.IsDestroyed()) return;
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        DestroyObjectTree(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponentNow(*component);
        auto& list = component->object_->components_;
        // Searched only after the notifications have run, since they may have changed the object's
        // component list or already emptied it.
        const auto held = std::find_if(list.begin(), list.end(),
                                       [component](const auto& entry) { return entry.get() == component; });
        if (held != list.end()) {
            std::shared_ptr<Component> gone = std::move(*held);
            list.erase(held);
            components_.Retire(std::move(gone));
        }
    }
}

void Engine::DestroyComponentNow(Component& component) {
    if (component.IsDestroyed()) return;
    routines_.StopAllOf(&component);
    if (component.enableNotified_) {
        // Cleared before the call, so disabling the component from within OnDisable does not
        // notify it again.
        component.enableNotified_ = false;
        Guard("disable", [&] { component.OnDisable(); });
    }
    // A component whose object was never active had no OnCreate, so it gets no OnDestroyed.
    if (component.created_) Guard("destroy", [&] { component.OnDestroyed(); });
    routines_.StopAllOf(&component);  // routines started by the notifications above
    // Set only after the notifications, during which IsDestroyed still answers false.
    component.destroyed_ = true;
    components_.Remove(component);
}

void Engine::DestroyObjectTree(GameObject& object) {
    // The list's own reference is given up below, so this one keeps the object valid until the
    // function returns.
    const std::shared_ptr<Object> keepAlive = object.shared_from_this();
    // Children first, so that a parent's destroyed notification sees them gone. The notifications may
    // destroy, move or add children and components, so each turn takes the first one left.
    for (;;) {
        if (!object.children_.empty()) {
            // The child unlinks itself from children_ before returning, which is what moves this
            // loop forward.
            DestroyObjectTree(*object.children_.front());
            continue;
        }
        const auto live = std::find_if(object.components_.begin(), object.components_.end(),
                                       [](const auto& component) { return !component->IsDestroyed(); });
        if (live == object.components_.end()) break;
        // Holds the component while its notifications may change the vector it came from.
        const std::shared_ptr<Component> component = *live;
        DestroyComponentNow(*component);
    }
    object.destroyed_ = true;
    if (object.parent_ != nullptr) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    // Components and object go through Retire, so if a pass is running they stay in memory until
    // it ends, even though they already count as destroyed.
    for (auto& component : object.components_) components_.Retire(std::move(component));
    object.components_.clear();
    const auto held = std::find_if(objects_.begin(), objects_.end(),
                                   [&object](const auto& entry) { return entry.get() == &object; });
    if (held != objects_.end()) {
        std::shared_ptr<GameObject> gone = std::move(*held);
        objects_.erase(held);
        components_.Retire(std::move(gone));
    }
}

void Engine::LoadScene(std::string name) {
    sceneName_ = std::move(name);
    // The frame time's timeSinceLevelLoad follows at the next frame, when it is recomputed from
    // this mark.
    levelLoadTime_ = time_.time;
    for (GameObject* root : RootObjects()) {
        // Only top-level objects are examined, so a kept one keeps its whole tree, and the flag on
        // a child does not save it from its parent's destruction.
        if (!root->keptAcrossLoads_) Destroy(*root);
    }
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        // Objects merely queued for destruction are still listed, since they are marked destroyed
        // only when the queue runs.
        if (object->parent_ == nullptr && !object->IsDestroyed()) roots.push_back(object.get());
    }
    return roots;
}

GameObject* Engine::FindObject(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        for (GameObject* root : RootObjects()) {
            // For "UIRoot/fakeLoading" the root must be named "UIRoot" and FindChild gets
            // "fakeLoading". When a matching root has no such active child, the search goes on to
            // the next root of that name.
            if (root->Name() != nameOrPath.substr(0, slash) || !root->ActiveInHierarchy()) continue;
            GameObject* found = root->FindChild(nameOrPath.substr(slash + 1));
            if (found != nullptr && found->ActiveInHierarchy()) return found;
        }
        return nullptr;
    }
    // Without a slash, objects at any depth match, and the one created first wins.
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->Name() == nameOrPath && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

void Engine::Register(Component& component) { components_.Add(component); }

void Engine::NotifyCreated(Component& component) {
    if (component.created_) return;
    // Set before the call, so OnCreate runs at most once, even when it throws or causes another
    // activation.
    component.created_ = true;
    Guard("create", [&] { component.OnCreate(); });
}

void Engine::NotifyActivation(Component& component, bool nowActive) {
    if (component.IsDestroyed()) return;
    if (nowActive) {
        NotifyCreated(component);
        // Checked after OnCreate, which may have disabled or destroyed the component.
        // enableNotified_ keeps OnEnable and OnDisable strictly alternating.
        if (component.enabled_ && !component.enableNotified_ && !component.IsDestroyed()) {
            component.enableNotified_ = true;
            Guard("enable", [&] { component.OnEnable(); });
        }
    } else if (component.enableNotified_) {
        component.enableNotified_ = false;
        Guard("disable", [&] { component.OnDisable(); });
    }
}

void Engine::CollectComponents(GameObject& root, std::vector<Weak<Component>>& found) const {
    // Parents are collected before their children, so activation notices reach an object before
    // its descendants.
    for (const auto& component : root.components_) found.emplace_back(component.get());
    for (GameObject* child : root.children_) CollectComponents(*child, found);
}

void Engine::ActivityChanged(GameObject& root, bool nowActive) {
    // Weak handles: a notification may destroy other objects of the tree at once.
    std::vector<Weak<Component>> components;
    CollectComponents(root, components);
    // Before any notification, which may start a pass of its own.
    for (const auto& weak : components) {
        if (Component* component = weak.Get()) components_.Refresh(*component);
    }
    for (const auto& weak : components) {
        if (Component* component = weak.Get()) {
            // Activity is read afresh for each component, because an object further down, or one
            // changed by an earlier notification, may differ from nowActive.
            NotifyActivation(*component, component->GetGameObject().ActiveInHierarchy());
        }
    }
    // Routines of objects that go inactive end, as the engine does.
    if (!nowActive) {
        for (const auto& weak : components) {
            if (Component* component = weak.Get()) routines_.StopAllOf(component);
        }
    }
}

// --- Application life ----------------------------------------------------------------------------------

void Engine::SendPause(bool paused) {
    // Goes to live components whether or not they have started, unlike the per-frame updates.
    ForEachLive([&](Component& c) { Guard("pause", [&] { c.OnPause(paused); }); });
}

void Engine::SendFocus(bool focused) {
    ForEachLive([&](Component& c) { Guard("focus", [&] { c.OnFocus(focused); }); });
}

void Engine::Quit() {
    if (quitDelivered_) return;
    // Set before the pass, so an OnQuit that calls Quit does not deliver the notice again.
    // Components inactive or disabled at this moment do not get it later.
    quitDelivered_ = true;
    ForEachLive([this](Component& c) { Guard("quit", [&] { c.OnQuit(); }); });
}

void Engine::ReportError(std::string_view where, const std::exception_ptr& error) {
    // Guard calls this from its catch block with the name of the step, giving texts such as "Error
    // in late update: " followed by the description.
    console_.Exception("Error in " + std::string(where) + ": " + DescribeException(error));
}

}  // namespace engine
