#pragma once

#include <string>

namespace engine {

// Facts about the device that the log's device line reports. Nothing here is measured: they describe
// a typical phone, and tests and the program set what they need.
struct SystemInfo {
    float batteryLevel = 1.0F;              // a fraction from 0 to 1; -1 when unknown
    std::string batteryStatus = "Unknown";  // "Charging", "Discharging", "NotCharging", "Full", "Unknown"
    std::string processorType = "ARMv8 64-bit";
    bool is64BitProcess = sizeof(void*) == 8;
    std::string operatingSystem = "Android OS 13 / API-33 (headless)";
    int systemMemorySize = 4096;    // MB
    int graphicsMemorySize = 1024;  // MB
};

}  // namespace engine
