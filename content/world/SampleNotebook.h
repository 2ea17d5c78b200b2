#pragma once
// The notebook ("NotebookWindow"): four tabs, each with its tab button, title and page: the quests
// (pooled quest cards, the promotion task, the empty note and the day's chores), the history
// (chapter tabs "Garden", "Castle", "Beach" with the shared figures), the collections (cards and
// merge sub-tabs) and the journal (promotion and ratings sub-tabs); and the HUD coin
// tab's moves that follow the notebook's pages ("ToNotebookLeft", "ToNotebookUp", "Hide", "Show").

#include <string>

#include "ui/animations/BaseAnimation.h"

namespace game {
class AResourceTab;
class InMemoryTermTable;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr const char* NotebookWindowName = "NotebookWindow";

void RegisterSampleNotebook();
void AddSampleNotebook(WindowsConfig& config);
// The texts the notebook's pages show that no other sample provides.
void AddSampleNotebookTerms(InMemoryTermTable& terms);
// The coin tab's moves: each ends at once and is kept, for the run to show.
class SampleCoinTabMoves final : public BaseAnimation {
public:
    std::string lastMove = "none";

    void OnStart() override {}
    Result Show(PostAnimationAction action) override { return Done("Show", action); }
    Result Hide(PostAnimationAction action) override { return Done("Hide", action); }
    Result Play(const std::string& name, PostAnimationAction action) override { return Done(name, action); }

private:
    Result Done(std::string move, const PostAnimationAction& action) {
        lastMove = std::move(move);
        Run(action);
        return std::nullopt;
    }
};

// Gives the coin tab the panel its moves play on.
void AddSampleCoinTabMoves(AResourceTab& coinTab);

}  // namespace game::samples
