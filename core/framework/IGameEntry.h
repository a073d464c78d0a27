#pragma once

namespace tessaro::framework {

// A game entry driven by `GameLauncher` (not the shell's own `bingo::IGameEntry`). Concrete entries
// register in `bingo::TypeRegistry<IGameEntry>` under their full type name.
class IGameEntry {
public:
    virtual ~IGameEntry() = default;
    virtual void StartGame() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void FixedUpdate() = 0;
    virtual void QuitGame() = 0;
    virtual void OnFocus(bool hasFocus) = 0;
    virtual void OnPause(bool paused) = 0;
};

}  // namespace tessaro::framework
