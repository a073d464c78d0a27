#pragma once

namespace engine {

struct Rect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Screen facts. The program sets a phone-like default; tests set what they need.
struct Screen {
    int width = 1920;
    int height = 1080;
    float dpi = 420.0F;
    Rect safeArea{0.0F, 0.0F, 1920.0F, 1080.0F};
    int sleepTimeout = 0;  // seconds; negative means never sleep

    static constexpr int kNeverSleep = -1;

    // Sets the size and a full-screen safe area.
    void SetSize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
        safeArea = {0.0F, 0.0F, static_cast<float>(newWidth), static_cast<float>(newHeight)};
    }
};

}  // namespace engine
