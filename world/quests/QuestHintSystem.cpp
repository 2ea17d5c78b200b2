/*
 * Keeps one timer running that ends in a hint for a randomly picked running quest. Activation and
 * every collected change of the last activity time drop the pending timer and start another. When
 * the timer fires, MakeAction either goes on to the hint or, if the moment does not suit, waits
 * again. The subscription in _compositeDisposable is the wait itself, so each path clears it
 * before adding a new timer, and tear-down clears it for good.
 */
#include "world/quests/QuestHintSystem.h"

#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/random/EngineRandom.h"
#include "platform/rx/Streams.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/QuestHintPanel.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {

namespace dialogue = platform::dialogue;

constexpr const char* HintField = "Hint";
constexpr const char* HintTermPrefix = "hints/";

// Called while the base class is being built, before the constructor moves `contexts` into its
// member, so a null reference has to be refused here, ahead of the first dereference.
platform::Ref<platform::ecs::Collector<PlayerDataEntity>> ActivityCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::LastMetaActivityTime().Added()});
}

// Empty parts are kept and at least one part is returned: "a||b" gives "a", "" and "b", and an
// empty text gives a single empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

QuestHintSystem::QuestHintSystem(platform::Ref<Contexts> contexts, platform::Handle<MetaParameters> metaParameters)
    : ReactiveSystem(ActivityCollector(contexts)),
      _contexts(std::move(contexts)),
      _metaParameters(std::move(metaParameters)) {}

// The timer callback captures a bare `this`, so its subscription must end no later than the system
// does.
QuestHintSystem::~QuestHintSystem() { _compositeDisposable.Clear(); }

bool QuestHintSystem::Filter(PlayerDataEntity* entity) { return entity->hasLastMetaActivityTime(); }

void QuestHintSystem::Execute(std::vector<PlayerDataEntity*>&) {
    ResetAction();
    StartNewTimer();
}

void QuestHintSystem::Activate() {
    ReactiveSystem::Activate();
    ResetAction();
    StartNewTimer();
}

void QuestHintSystem::TearDown() { _compositeDisposable.Clear(); }

void QuestHintSystem::ResetAction() {
    _compositeDisposable.Clear();
    ActivitiesHelper::RemoveAction(ActionId);
}

// Without parameters or a config, the delays come from a default-built MetaConfig. The first delay
// stays in force until a hint has passed the checks in MyAction, however many timers fire before
// that.
float QuestHintSystem::Delay() const {
    MetaConfig defaults;
    const MetaConfig* config = _metaParameters && _metaParameters->Config ? _metaParameters->Config.get() : &defaults;
    return _isFirstShow ? config->DelayToFirstStart() : config->DelayToNextStart();
}

void QuestHintSystem::StartNewTimer() {
    _compositeDisposable.Add(platform::Observables::Timer(Delay()).Subscribe([this](const int64_t&) { MakeAction(); }));
}

// A blocked condition, the automatic test or another scene does not cancel the hint: a whole new
// delay is waited and the conditions are checked afresh.
void QuestHintSystem::MakeAction() {
    if (!ActivitiesHelper::HasBlockedConditions() && !_contexts->metaData()->IsAutoTest() &&
        ActivitiesHelper::IsMetaScene()) {
        MyAction();
        return;
    }
    ResetAction();
    StartNewTimer();
}

// Null when there is no global UI, or when it or its hint panel is of another type; the caller
// then skips the display.
QuestHintPanel* QuestHintSystem::HintPanel() const {
    GameUIContext& gameUI = *_contexts->gameUI();
    if (!gameUI.hasGlobalUI() || !gameUI.globalUI()->value) return nullptr;
    platform::Handle<IGlobalUI> global = gameUI.globalUI()->value;
    auto* globalUI = dynamic_cast<GlobalUI*>(global.Get());
    return globalUI ? dynamic_cast<QuestHintPanel*>(globalUI->HintPanel().Get()) : nullptr;
}

void QuestHintSystem::MyAction() {
    // The timer that fired is spent; a new one starts below unless no quest runs.
    _compositeDisposable.Clear();
    dialogue::QuestLog& log = dialogue::DialogueManager::Instance().questLog();
    std::vector<std::string> running;
    for (MetaDataEntity* quest : QuestHelper::GetActiveQuests()) {
        const std::string& name = quest->questName()->value;
        const dialogue::QuestState state = log.GetQuestState(name);
        if (state == dialogue::QuestState::Active || state == dialogue::QuestState::Grantable) running.push_back(name);
    }
    if (running.empty()) return;

    const std::string questName =
        running[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(running.size())))];
    const std::vector<std::string> parts =
        Split(dialogue::DialogueManager::Instance().lua().GetQuestField(questName, HintField).asString(), '|');
    std::string hint;
    if (parts.size() >= 2) {
        // The counter is shared by all quests, whose lists may differ in length, so it is checked
        // against this list first. At 3, "a|b|c" wraps to 0 and picks "a", while "a|b|c|d" picks
        // "d".
        if (_hintCounter >= static_cast<int32_t>(parts.size())) _hintCounter = 0;
        hint = parts[static_cast<size_t>(_hintCounter)];
    }
    std::string text;
    const std::string token = HintTermPrefix + hint;
    MetaDataEntity* entity = nullptr;
    // The lookup only proves that the term exists; the panel receives the token, not `text`.
    if (!hint.empty() && LocalizationHelper::HasLocalization(token, text) &&
        QuestHelper::GetQuestEntity(questName, entity) && entity->hasQuestIcon() && entity->questIcon()->value) {
        if (QuestHintPanel* panel = HintPanel()) panel->SetData(entity->questIcon()->value, token);
        _isFirstShow = false;
        ++_hintCounter;
    }
    StartNewTimer();
}

}  // namespace game
