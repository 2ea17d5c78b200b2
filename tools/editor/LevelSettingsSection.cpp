/*
 * Shows the current level's move count and booster in two widgets and writes the designer's edits
 * back into the same LevelDesign. LevelChangedHandler brings a design in and hands it to both
 * sub-sections; the two widget handlers change that design and then call the editor's
 * OnDesignChanged. Values are put into the widgets without notification, so showing a level does
 * not come back as an edit. UpdateSceneData rebuilds the booster options from the scene's pool and
 * then has SetCumulitiveBooster find the level's option again.
 */
#include "tools/editor/LevelSettingsSection.h"

#include <charconv>
#include <utility>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "features/CumulitiveBooster.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/GoalsSection.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/ProbabilitiesSection.h"

namespace game::editor {

namespace {

// The booster a pool item carries, or none.
CumulitiveBooster* BoosterOf(const ContentPool::LiveItem& item) {
    // A pool entry can be without an item, and the component is looked up through the item's
    // object, so this test comes first.
    if (!item.item) return nullptr;
    return item.item->gameObject()->GetComponent<CumulitiveBooster>().Get();
}

// The whole text as a whole number; none for empty text or anything else.
bool ReadMoves(const std::string& text, int32_t& value) {
    // std::from_chars skips no white space and stops at the first character that does not fit, so
    // "12" passes, "12a" ends before `end` and is refused, and "99999999999" gives a range error.
    // `value` may be written even when the answer is false ("12a" leaves 12), so callers must test
    // the result first.
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && at == end;
}

}  // namespace

LevelSettingsSection::LevelSettingsSection() = default;
// Takes over just the four template handles. The design, the editor and both flags start at their
// defaults, so a copy subscribes and binds its listeners for itself instead of believing that the
// source's bindings are its own.
LevelSettingsSection::LevelSettingsSection(const LevelSettingsSection& o)
    : Behaviour(o), _movesCount(o._movesCount), _cumulitiveBoosterSelector(o._cumulitiveBoosterSelector),
      _goalsSection(o._goalsSection), _probabilitiesSection(o._probabilitiesSection) {}
LevelSettingsSection::~LevelSettingsSection() = default;

// Covers the same four handles the copy constructor takes over; a template handle added there
// belongs here too.
void LevelSettingsSection::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_movesCount);
    remap.Remap(_cumulitiveBoosterSelector);
    remap.Remap(_goalsSection);
    remap.Remap(_probabilitiesSection);
}

void LevelSettingsSection::Start() {
    // The editor is there from the first frame on, not yet while its template is built.
    if (!_subscribed) {
        _levelEditor = LevelEditor::Instance();
        if (_levelEditor) {
            _levelEditor->LevelChanged += platform::Bind(this, &LevelSettingsSection::LevelChangedHandler);
            _subscribed = true;
        }
        if (_movesCount)
            _movesCount->onEndEdit.AddListener(platform::Bind(this, &LevelSettingsSection::MovesCountChangedHandler));
    }
    // Runs with or without an editor; without one the list holds just NoBoosterOption.
    UpdateSceneData();
}

void LevelSettingsSection::OnDestroy() {
    // The binding must name the same object and method as in Start to match. Left subscribed, the
    // editor would go on calling a destroyed section.
    if (_subscribed && _levelEditor)
        _levelEditor->LevelChanged -= platform::Bind(this, &LevelSettingsSection::LevelChangedHandler);
    _subscribed = false;
    _levelEditor = {};
}

platform::Handle<LevelEditor> LevelSettingsSection::Editor() const {
    // Before Start and after OnDestroy the stored handle is empty, so calls made then look the
    // editor up.
    return _levelEditor ? _levelEditor : LevelEditor::Instance();
}

// Option 0 is always NoBoosterOption and the boosters follow in pool order: with boosters A and B
// in the pool, B is option 2. Both the selection handler and SetCumulitiveBooster count on 0
// meaning none.
void LevelSettingsSection::UpdateSceneData() {
    if (!_cumulitiveBoosterSelector) return;
    std::vector<std::string> options{NoBoosterOption};
    platform::Handle<LevelEditor> editor = Editor();
    if (platform::Handle<ContentPool> pool = editor ? editor->Content() : platform::Handle<ContentPool>{}) {
        // A booster goes by its template's name, which is the name the board looks it up by.
        for (const ContentPool::LiveItem& item : pool->Items)
            if (CumulitiveBooster* booster = BoosterOf(item)) options.push_back(booster->name());
    }
    _cumulitiveBoosterSelector->ClearOptions();
    _cumulitiveBoosterSelector->AddOptions(options);
    // The options are rebuilt on every call, but the listener must be added once, or one choice
    // would be handled several times.
    if (!_boosterBound) {
        _boosterBound = true;
        _cumulitiveBoosterSelector->onValueChanged.AddListener(
            platform::Bind(this, &LevelSettingsSection::CumulitiveBoosterSelectedHandler));
    }
    // The new list may put the level's booster at another place.
    SetCumulitiveBooster();
}

void LevelSettingsSection::UpdateFieldInfo() {
    if (_goalsSection) _goalsSection->UpdateOnFieldCounters();
}

void LevelSettingsSection::LevelChangedHandler(platform::Ref<LevelDesign> design) {
    // Stored before anything is shown, since SetCumulitiveBooster reads the member. A null design
    // empties the moves text, selects option 0 and is passed on to the sub-sections as null.
    _design = std::move(design);
    if (_movesCount) _movesCount->SetTextWithoutNotify(_design ? std::to_string(_design->movesCount) : std::string());
    SetCumulitiveBooster();
    if (_goalsSection) _goalsSection->UpdateView(_design);
    if (_probabilitiesSection) _probabilitiesSection->UpdateView(_design);
}

void LevelSettingsSection::SetCumulitiveBooster() {
    if (!_cumulitiveBoosterSelector) return;
    int32_t chosen = 0;
    const std::string name = _design ? _design->CumulitiveBoosterTypeName() : std::string();
    platform::Handle<LevelEditor> editor = Editor();
    platform::Handle<ContentPool> pool = editor ? editor->Content() : platform::Handle<ContentPool>{};
    if (!name.empty() && pool) {
        // Asked first so that a level of another scene does not log a missing template on every
        // change; the level keeps its name until the designer picks an option.
        const bool known = pool->HasPrefab(name) || pool->_convertMap.ContainsKey(name);
        CumulitiveBooster* booster = known ? pool->GetPrefab<CumulitiveBooster>(name) : nullptr;
        if (!booster)
            platform::Debug::LogWarning("The level's character booster \"" + name +
                                        "\" is not in the loaded scene; the booster list shows none");
        // The options were filled from name() of the pool's boosters, so the found booster's
        // name() is compared, not the level's own text, which may be known just through
        // _convertMap.
        const auto& options = _cumulitiveBoosterSelector->options;
        for (size_t i = 0; booster && i < options.size(); ++i)
            if (options[i].text == booster->name()) {
                chosen = static_cast<int32_t>(i);
                break;
            }
    }
    // With a notification, a booster missing from this scene would select option 0, and the
    // handler would then write an empty name over the level's own.
    _cumulitiveBoosterSelector->SetValueWithoutNotify(chosen);
}

void LevelSettingsSection::MovesCountChangedHandler(const std::string& text) {
    if (!_design) return;
    int32_t moves = 0;
    // With 20 moves stored, "25" is stored and announced, while "20" and "25x" leave the design
    // alone and tell nobody.
    if (!ReadMoves(text, moves) || moves == _design->movesCount) return;
    _design->movesCount = moves;
    if (platform::Handle<LevelEditor> editor = Editor()) editor->OnDesignChanged();
}

void LevelSettingsSection::CumulitiveBoosterSelectedHandler(int32_t index) {
    if (!_design) return;
    std::string name;
    // Option 0 and an index outside the list leave `name` empty, which is how the level stores
    // having no booster.
    if (index > 0 && _cumulitiveBoosterSelector &&
        index < static_cast<int32_t>(_cumulitiveBoosterSelector->options.size()))
        name = _cumulitiveBoosterSelector->options[static_cast<size_t>(index)].text;
    _design->Item(BoosterParameter)->Text = std::move(name);
    // Told also when the value is the one stored: the designer chose.
    if (platform::Handle<LevelEditor> editor = Editor()) editor->OnDesignChanged();
}

}  // namespace game::editor
