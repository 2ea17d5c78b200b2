/*
 * Takes a snapshot of the device's hardware when the event is built and turns it into named
 * parameters on request. The system is not asked again in BaseToDictionary, so repeated calls on
 * one object give the same values.
 */
#include "services/analytics/TechDataAnalyticEvent.h"

#include "platform/device/Application.h"

namespace game {

// The list follows the declaration order of the fields, which is the order C++ initializes them in
// whatever is written here.
TechDataAnalyticEvent::TechDataAnalyticEvent()
    : AnalyticData(AnalyticsEvents::tech_data),
      _cpuFrequency(platform::SystemInfo::processorFrequency()),
      _cpuCores(platform::SystemInfo::processorCount()),
      _cpuName(platform::SystemInfo::processorType()),
      _ram(platform::SystemInfo::systemMemorySize()),
      _gpuMemory(platform::SystemInfo::graphicsMemorySize()),
      _gpuName(platform::SystemInfo::graphicsDeviceName()) {}

AnalyticParameters TechDataAnalyticEvent::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyCpuFreq, platform::Boxed(_cpuFrequency));
    parameters.Add(KeyCpuCores, platform::Boxed(_cpuCores));
    parameters.Add(KeyCpuName, platform::Boxed(_cpuName));
    parameters.Add(KeyRam, platform::Boxed(_ram));
    parameters.Add(KeyGpuMem, platform::Boxed(_gpuMemory));
    parameters.Add(KeyGpuName, platform::Boxed(_gpuName));
    return parameters;
}

}  // namespace game
