#pragma once
// The minions window ("MignonsWindow", type 55): four rows, each with a portrait of the sample
// minions Pip, Tam and Bo, a status icon, a progress bar and a label, and the label texts.

namespace game {
class InMemoryTermTable;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr const char* MinionsWindowName = "MignonsWindow";
inline constexpr int MinionsWindowRows = 4;

void RegisterSampleMinionsWindow();
void AddSampleMinionsWindow(WindowsConfig& config);
void AddSampleMinionsTerms(InMemoryTermTable& terms);

}  // namespace game::samples
