/*
 * Runs a chess puzzle on a board of eight by eight squares. SetParameters loads the level and
 * builds its figures; pressing a figure highlights its reachable squares, and pressing one of
 * those moves it. When the move's animation ends, CheckForWin either sends the figures back to
 * their starts or opens the reward window, whose callback stores the win. The animate flag blocks
 * presses during moves, pressed holds the picked figure, and hasLevel_ keeps the board inactive
 * until a level is loaded. Disabling the component clears everything.
 */
#include "world/objects/MGChess.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/localization/LocalizationHelper.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/base/Event.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "world/objects/MGChessElement.h"
#include "world/objects/MGChessHelper.h"
#include "world/objects/WorldHelper.h"

namespace game {

namespace {

std::string SquareText(platform::Vector2Int p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

void MGChess::SetParameters(const std::vector<std::string>& parameters) {
    (void)parameters;
    // A second set-up without a hide in between must not stack a second board.
    DestroyFigures();
    pressed = {};
    animate = false;
    // Stays false on the early returns below, and OnPressFigure ignores presses while it is false.
    hasLevel_ = false;

    const platform::Rect board =
        figureParent ? platform::RectLayout::GetRect(*figureParent) : platform::Rect{};
    // One eighth of the board each way. A board of 800 by 800 gives squares of 100 by 100 and a
    // half step of (50, -50), negative in y because rows run downwards.
    cellSize = platform::Vector3(board.width * 0.125f, board.height * 0.125f, 0.0f);
    halfCellSize = platform::Vector3(cellSize.x * 0.5f, -cellSize.y * 0.5f, 0.0f);

    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // Unreadable text is logged by the store and counts as the first level.
    _lastPlayedLevel = contexts ? contexts->playerData()->GetIntValue(LastPlayedLevelKey, 0) : 0;
    if (!config) {
        platform::Debug::LogError("MGChess: no chess configuration on " + gameObject()->name());
        return;
    }
    rule = ChessRule{};
    if (!config->GetLevel(_lastPlayedLevel, rule)) return;
    hasLevel_ = true;

    BuildFigures();
    for (const auto& cell : cells) {
        if (!cell) continue;
        // Squares survive from an earlier set-up and are already subscribed. Removing the handler
        // before adding it leaves one subscription, so a press is not handled twice. They are also
        // resized, as the board's size may have changed.
        cell->OnClickAction -= platform::Bind(this, &MGChess::OnPressCell);
        cell->OnClickAction += platform::Bind(this, &MGChess::OnPressCell);
        SizeToSquare(*cell, cell->currentPosition);
    }
    if (titleText) titleText->set_text(LocalizationHelper::GetStringByToken(rule.titleToken));
}

void MGChess::BuildFigures() {
    if (!figurePrefab) {
        platform::Debug::LogError("MGChess: no figure template on " + gameObject()->name());
        return;
    }
    const std::string baseName = figurePrefab->gameObject()->name();
    int32_t number = 0;
    for (const FigureSet& set : rule.field) {
        // A final square equal to defaultPos means the figure has no target, so it is accepted
        // although it need not lie on the board.
        const bool finalOk = set.positionFinal == defaultPos || MGChessHelper::IsValid(set.positionFinal);
        if (!MGChessHelper::IsValid(set.position) || !finalOk) {
            // Such a figure could never be reached or drawn; the rest of the level still plays.
            platform::Debug::LogError("MGChess: figure off the board left out, start " +
                                      SquareText(set.position) + ", final " + SquareText(set.positionFinal));
            continue;
        }
        platform::Handle<MGChessFigure> figure = platform::Object::Instantiate(
            figurePrefab, figureParent ? static_cast<platform::Transform*>(figureParent.Get()) : nullptr);
        // The number grows only for figures that are built, so one left out makes no gap in the
        // names.
        figure->gameObject()->set_name(baseName + std::to_string(number++));
        figure->SetParameters(set, config->GetFigureSprite(set));
        SizeToSquare(*figure, set.position);
        figure->OnClickAction += platform::Bind(this, &MGChess::OnPressFigure);
        figures.push_back(figure);
    }
}

// Gives the centre of a square, counted from the board's top left corner. With squares of 100 by
// 100, square (2, 3) lies at x = 100 * 2 + 50 = 250 and y = -100 * 3 - 50 = -350.
platform::Vector2 MGChess::SquarePosition(platform::Vector2Int square) const {
    return platform::Vector2(cellSize.x * static_cast<float>(square.x) + halfCellSize.x,
                             -cellSize.y * static_cast<float>(square.y) + halfCellSize.y);
}

void MGChess::SizeToSquare(MGChessElement& element, platform::Vector2Int square) const {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(element.transform())) {
        rect->sizeDelta = platform::Vector2(cellSize.x, cellSize.y);
        rect->anchoredPosition = SquarePosition(square);
    }
}

void MGChess::OnPressFigure(MGClickListener* listener) {
    auto* figure = dynamic_cast<MGChessFigure*>(listener);
    // Only figures of the level's colour can be picked. After this check a press picks a figure,
    // drops it if it was already picked, or switches to it from another one.
    if (animate || !figure || !hasLevel_ || figure->figureSet.color != rule.chessColor) return;
    if (!pressed) {
        pressed = platform::Handle<MGChessFigure>(figure);
        figure->Press();
    } else if (pressed.Get() == figure) {
        figure->UnPress();
        pressed = {};
    } else {
        pressed->UnPress();
        pressed = platform::Handle<MGChessFigure>(figure);
        figure->Press();
    }
    HighLights();
}

// Uses the squares as a pool: all are hidden, then the first ones are placed on the reachable
// positions and shown, and new ones are made only when the pool is too small. With 3 squares and 5
// paths, three are reused and two created. With no figure picked, all stay hidden.
void MGChess::HighLights() {
    for (const auto& cell : cells)
        if (cell) cell->gameObject()->SetActive(false);
    if (!pressed) return;
    const std::vector<platform::Vector2Int> paths = MGChessHelper::GetPaths(*pressed, figures);
    for (size_t i = 0; i < paths.size(); ++i) {
        if (cells.size() < i + 1) {
            if (!cellPrefab) {
                platform::Debug::LogError("MGChess: no highlight square template on " + gameObject()->name());
                return;
            }
            platform::Handle<MGChessElement> cell = platform::Object::Instantiate(
                cellPrefab, cellParent ? static_cast<platform::Transform*>(cellParent.Get()) : nullptr);
            cell->OnClickAction += platform::Bind(this, &MGChess::OnPressCell);
            cells.push_back(cell);
        }
        MGChessElement& cell = *cells[i];
        cell.gameObject()->SetActive(true);
        cell.currentPosition = paths[i];
        SizeToSquare(cell, paths[i]);
    }
}

void MGChess::OnPressCell(MGClickListener* listener) {
    auto* cell = dynamic_cast<MGChessElement*>(listener);
    if (animate || !pressed || !cell) return;
    // A copy of the handle, since pressed is cleared before the move starts. With pressed empty,
    // the HighLights call at the end only hides the squares.
    platform::Handle<MGChessFigure> figure = pressed;
    figure->UnPress();
    const platform::Vector2Int target = cell->currentPosition;
    pressed = {};
    MoveTo(*figure, target);
    HighLights();
}

void MGChess::MoveTo(MGChessFigure& figure, platform::Vector2Int target) {
    animate = true;
    // The logical position changes at once, while the picture follows during the animation;
    // CheckForWin compares logical positions.
    figure.currentPosition = target;
    // A handle and not a bare pointer, because the board may be destroyed before the animation
    // ends.
    platform::Handle<MGChess> self(this);
    figure.MoveTo(SquarePosition(target), [self] {
        if (!self) return;
        // Must come before the check: a lost move starts the return animations, which set animate
        // again, and clearing it afterwards would allow presses during them.
        self->animate = false;
        self->CheckForWin();
    });
}

// Called after each single move, so one move must put every figure that has a target on its final
// square; otherwise the position is reset. Figures without a target are not considered.
void MGChess::CheckForWin() {
    for (const auto& figure : figures) {
        if (!figure) continue;
        const platform::Vector2Int final = figure->figureSet.positionFinal;
        if (final == defaultPos || figure->currentPosition == final) continue;
        OnLoseAction();
        return;
    }
    CallRewardWindow();
}

void MGChess::OnLoseAction() {
    animate = true;
    platform::Handle<MGChess> self(this);
    bool any = false;
    for (const auto& figure : figures) {
        if (!figure || figure->currentPosition == figure->figureSet.position) continue;
        any = true;
        // Reset at once for the same reason as in MoveTo: the rules work from this value, not from
        // the picture.
        figure->currentPosition = figure->figureSet.position;
        figure->MoveTo(SquarePosition(figure->figureSet.position), [self] {
            if (self) self->animate = false;
        });
    }
    // A board where nothing moved has nothing to wait for.
    if (!any) animate = false;
}

// Every path through here counts the win: directly when there is no factory or builder, otherwise
// from the window's callback. The callback carries copies of the configuration, rule, ID and
// level, which is all StoreWin needs if the board no longer exists.
void MGChess::CallRewardWindow() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    platform::Handle<MGChess> self(this);
    if (!contexts || !contexts->gameUI()->rewardWindowBuilderFactory) {
        // Without the reward code the puzzle still counts as solved.
        platform::Debug::LogWarning("MGChess: there is no reward window; the level is won without it.");
        OnWinAction();
        return;
    }
    platform::Ref<IRewardWindowBuilder> builder = contexts->gameUI()->CreateRewardWindow(rule.GetReward());
    if (!builder) {
        OnWinAction();
        return;
    }
    // The reward is granted even when the board is gone by then (its zone closed under the
    // window): the level and cooldown must still move on, or the reward could be won again.
    builder->AddToken(config->youWinToken)
        .AddCallback([self, config = config, rule = rule, id = InteractiveID(), level = _lastPlayedLevel] {
            if (self)
                self->OnWinAction();
            else
                StoreWin(config, rule, id, level);
        });
    // Opened only after the callback is attached, so closing the window cannot go unnoticed.
    builder->Open();
}

void MGChess::OnWinAction() {
    OnAction(true);
    // The member takes the returned number, so it matches what was stored.
    _lastPlayedLevel = StoreWin(config, rule, InteractiveID(), _lastPlayedLevel);
}

// Works only from its arguments and the shared contexts, so it can run without a board. Winning
// level 2 stores 3; if the configuration has no levels from there on, the entity's MiniGameLoop
// flag is lowered. Without contexts the number comes back unchanged.
int32_t MGChess::StoreWin(const platform::Ref<MGChessConfig>& config, const ChessRule& rule,
                          const std::string& id, int32_t lastPlayedLevel) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return lastPlayedLevel;
    WorldEntity* loop = nullptr;
    // Only an entity with the MiniGameLoop flag is wanted. If none matches, loop stays null: the
    // cooldown and flags are skipped, but the level still advances.
    WorldHelper::TryToGetWorldEntity(
        id, WorldMatcher::AllOf({WorldMatcher::MiniGameLoop(), WorldMatcher::ID()}), loop);
    if (rule.CooldownHours() > 0 && loop) {
        contexts->playerData()->AddCooldown(id, rule.CooldownHours());
        loop->set_isMiniGameCooldown(true);
    }
    ++lastPlayedLevel;
    contexts->playerData()->SetIntValue(LastPlayedLevelKey, lastPlayedLevel);
    if (config && !config->HasLevels(lastPlayedLevel) && loop) loop->set_isMiniGameLoop(false);
    return lastPlayedLevel;
}

// Reports completion without StoreWin, so the same level comes up next time and neither a reward
// nor a cooldown follows.
void MGChess::Skip() {
    OnAction(true);
}

void MGChess::DestroyFigures() {
    for (const auto& figure : figures) {
        if (!figure) continue;
        figure->OnClickAction -= platform::Bind(this, &MGChess::OnPressFigure);
        platform::Object::Destroy(figure->gameObject());
    }
    figures.clear();
}

// Goes further than the reset in SetParameters by destroying the highlight squares as well, so the
// next set-up starts with an empty pool. Handlers are removed before their objects are destroyed.
void MGChess::TearDown() {
    DestroyFigures();
    for (const auto& cell : cells) {
        if (!cell) continue;
        cell->OnClickAction -= platform::Bind(this, &MGChess::OnPressCell);
        platform::Object::Destroy(cell->gameObject());
    }
    cells.clear();
    pressed = {};
    animate = false;
    hasLevel_ = false;
}

void MGChess::OnDisable() {
    TearDown();
}

void MGChess::OnRemap(platform::ObjectRemap& remap) {
    ZoomObject::OnRemap(remap);
    remap.Remap(figurePrefab);
    remap.Remap(cellPrefab);
    remap.Remap(figureParent);
    remap.Remap(cellParent);
    remap.Remap(titleText);
}

}  // namespace game
