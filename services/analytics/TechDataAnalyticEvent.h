#pragma once
// The "tech_data" analytics event: the device's processor, memory and graphics, sent on the first
// launch.

#include <cstdint>
#include <string>

#include "services/analytics/AnalyticData.h"

namespace game {

class TechDataAnalyticEvent final : public AnalyticData {
public:
    static constexpr const char* KeyCpuFreq = "cpu_freq";
    static constexpr const char* KeyCpuCores = "cpu_cores";
    static constexpr const char* KeyCpuName = "cpu_name";
    static constexpr const char* KeyRam = "ram";
    static constexpr const char* KeyGpuMem = "gpu_mem";
    static constexpr const char* KeyGpuName = "gpu_name";

    // Reads the device's system info.
    TechDataAnalyticEvent();
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::tech_data; }

private:
    int32_t _cpuFrequency;
    int32_t _cpuCores;
    std::string _cpuName;
    int32_t _ram;
    int32_t _gpuMemory;
    std::string _gpuName;
};

}  // namespace game
