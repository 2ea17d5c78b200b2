/*
 * Reads and changes a merge save and mirrors changes on a board that is being played. Add and
 * Remove, for instance, change _currentMergeData first, let WriteSave put its text into the player
 * data, and then repeat the change for the running session through a live-board helper. Because
 * that write may replace _currentMergeData, methods hold or copy what they need across it. The
 * saved and the live design can be one object or two, and the helpers compare them so that an
 * overflow item is not added or taken twice. The remaining methods answer questions from the save,
 * the live board or the content templates.
 */
#include "merge/save/MergeDataProvider.h"

#include <algorithm>
#include <functional>

#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/data/LevelDesign.h"
#include "board/data/MergeRecords.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/orders/OrderItemsGenerator.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge/save/IMergeToolsPanel.h"
#include "merge/save/MergeGameData.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/math/Numerics.h"
#include "platform/text/Format.h"

namespace game {

namespace {

// Has to equal the name AutoFix gives a spawner it adds, since AddReward and RemoveAll find the
// saved spawner by this name alone.
constexpr std::string_view RewardsSpawnerName = "RewardsSpawner";
// RemoveAll compares it with saved block names to decide that a block is matched by what it holds,
// not by its own name; a different spelling here would lose that.
constexpr std::string_view StandartBubbleName = "StandartBubble";
constexpr std::string_view TutorialPrefix = "T:";

// The grade a saved item carries; 0 when it has none or an unreadable one.
int32_t GradeOf(const SlotContent& content) {
    platform::Ref<LevelParameter> layer = Parameters::Find(content.parameters, SlotContent::LayerKey);
    if (!layer) return 0;
    try {
        return layer->Int();
    } catch (const platform::Exception&) {
        return 0;
    }
}

// Name and grade must both match. An item without a readable grade counts as grade 0, so it
// matches only a request for grade 0.
bool IsItem(const SlotContent& content, const std::string& name, int32_t grade) {
    return content.name == name && GradeOf(content) == grade;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Sets the grade in the same parameter GradeOf reads, so an item made here is found again by
// IsItem with the same name and grade.
platform::Ref<SlotContent> NewItem(const std::string& name, int32_t grade) {
    auto item = platform::MakeRef<SlotContent>(name, SlotContent::Type::Block);
    item->Item(SlotContent::LayerKey)->set_Int(grade);
    return item;
}

// The rewards spawner's saved queue; empty when it has none. An unreadable queue is logged and
// read as empty.
RewardsSpawner::RewardsQueue ReadRewardsQueue(SlotContent& spawner) {
    RewardsSpawner::RewardsQueue queue;
    if (!spawner.HasParameter(RewardsSpawner::QueueDataKey)) return queue;
    try {
        if (auto read = platform::JsonUtility::FromJson<RewardsSpawner::RewardsQueue>(
                spawner.Item(RewardsSpawner::QueueDataKey)->Text))
            queue = std::move(*read);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("The saved reward queue cannot be read: ") + e.Message());
    }
    return queue;
}

void WriteRewardsQueue(SlotContent& spawner, RewardsSpawner::RewardsQueue& queue) {
    spawner.Item(RewardsSpawner::QueueDataKey)->Text = platform::JsonUtility::ToJson(queue);
}

// The name of the item inside a saved bubble; empty when it holds none.
std::string BubbleContentName(SlotContent& bubble) {
    if (!bubble.HasParameter(ABubble::DataKey)) return {};
    try {
        if (auto data = platform::JsonUtility::FromJson<ContentData>(bubble.Item(ABubble::DataKey)->Text))
            return data->Name;
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("A saved bubble's content cannot be read: ") + e.Message());
    }
    return {};
}

// The board registry whose session plays, or none.
RunTime* PlayingBoard() {
    if (!RunTime::IsRunning()) return nullptr;
    RunTime* board = RunTime::SharedInstance().Get();
    SessionInfo* session = board ? board->Current() : nullptr;
    // Callers use SlotManager without testing it, so its presence is part of what counts as a
    // playing board. RuntimeContentManager is not covered and is tested where it is used.
    return session && session->IsPlaying() && board->SlotManager ? board : nullptr;
}

// The live design unless it is the saved one itself: then the saved change already reached it.
LevelDesign* LiveDesign(RunTime& board, const LevelDesign* saved) {
    SessionInfo* session = board.Current();
    LevelDesign* design = session ? session->Design.get() : nullptr;
    return design == saved ? nullptr : design;
}

void RemoveLive(AMergeContent* item) { item->DestroyImmediately(HitReason::Unknown); }

// Takes up to `count` items of that name and grade from the list, first matches first; how many.
int32_t TakeFromBuffer(std::vector<platform::Ref<SlotContent>>& buffer, const std::string& name, int32_t grade,
                       int32_t count) {
    int32_t taken = 0;
    // The iterator moves on only when nothing is erased, since erase already returns the next
    // entry. Asked for 3 with two matches in the list, it returns 2 and the caller looks for the
    // last one on the board.
    for (auto it = buffer.begin(); it != buffer.end() && taken < count;) {
        if (IsItem(**it, name, grade)) {
            it = buffer.erase(it);
            ++taken;
        } else {
            ++it;
        }
    }
    return taken;
}

}  // namespace

MergeDataProvider::MergeDataProvider() = default;
MergeDataProvider::~MergeDataProvider() = default;

// The pointer is borrowed from _currentMergeData and is good only as long as that save is held;
// after WriteSave it has to be fetched again unless the save was kept by a Ref.
LevelDesign* MergeDataProvider::SavedDesign() const {
    return _currentMergeData ? _currentMergeData->Design.get() : nullptr;
}

// A true answer promises both a save and a design in it, so callers dereference SavedDesign and
// _currentMergeData without further tests.
bool MergeDataProvider::RequireSave(const char* operation) const {
    if (SavedDesign()) return true;
    platform::Debug::LogError(std::string(operation) + ": there is no merge save to work on.");
    return false;
}

void MergeDataProvider::WriteSave() {
    // Held here: writing the text may hand this provider a fresh copy of the save.
    platform::Ref<MergeGameData> data = _currentMergeData;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!data || !contexts) return;
    contexts->playerData()->ReplaceMergeData(data->ToJson());
}

void MergeDataProvider::SetContent(platform::Handle<ContentPool> pool) {
    std::vector<MergeDragRule*> rules = pool ? pool->GetPrefabList<MergeDragRule>() : std::vector<MergeDragRule*>{};
    BindContent(pool, rules.empty() ? nullptr : rules.front());
    // Cleared before the pool is tested, so handing over no pool also forgets the tools of the
    // previous one. Tools are keyed by prefab name; with two of the same name the later one stays.
    _toolsInfo.Clear();
    if (!pool) return;
    for (AMergeTool* tool : pool->GetPrefabList<AMergeTool>()) _toolsInfo[tool->name()] = platform::Handle<AMergeTool>(tool);
}

// Saved-data helpers.

std::vector<platform::Ref<SlotContent>> MergeDataProvider::ReadCheatBuffer(LevelDesign& design) {
    std::vector<platform::Ref<SlotContent>> list;
    platform::Ref<LevelParameter> parameter = Parameters::Find(design.parameters, CheatBufferKey);
    if (!parameter || platform::json_detail::IsBlank(parameter->Text)) return list;
    try {
        platform::JsonDocument doc = platform::JsonDocument::Parse(parameter->Text);
        // A stored value that is valid JSON but no list counts as an empty list and is not logged,
        // unlike text that cannot be parsed.
        if (!doc.Root().IsArray()) return list;
        platform::json_detail::ReadValue(doc.Root(), list);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("The saved overflow list cannot be read: ") + e.Message());
        list.clear();
    }
    // Callers dereference the entries without a test, so null ones must not get out of here.
    std::erase(list, nullptr);
    return list;
}

void MergeDataProvider::WriteCheatBuffer(LevelDesign& design, const std::vector<platform::Ref<SlotContent>>& list) {
    design.Item(CheatBufferKey)->Text = platform::JsonUtility::ToJson(list);
}

std::vector<platform::Ref<SlotContent>> MergeDataProvider::GetCheatBuffer() {
    LevelDesign* design = SavedDesign();
    return design ? ReadCheatBuffer(*design) : std::vector<platform::Ref<SlotContent>>{};
}

void MergeDataProvider::SaveCheatBuffer(const std::vector<platform::Ref<SlotContent>>& list) {
    if (LevelDesign* design = SavedDesign()) WriteCheatBuffer(*design, list);
}

// Items.

void MergeDataProvider::Add(const std::string& fullName, int32_t count) {
    if (count < 1 || fullName.empty()) {
        platform::Debug::LogError(platform::Format("Failed to add element on the field! {0}{1}", fullName, count));
        return;
    }
    if (count > MaxItemsAtOnce) {
        platform::Debug::LogError(platform::Format(
            "Failed to add element on the field! {0}{1}: more than {2} items at once are refused.", fullName, count,
            MaxItemsAtOnce));
        return;
    }
    if (!RequireSave("Add")) return;
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(fullName, grade);
    platform::Ref<SlotContent> item = NewItem(name, grade);
    LevelDesign& design = *SavedDesign();

    std::vector<SlotSettings*> freeSlots;
    for (const auto& slot : design.slots)
        if (slot && slot->Content.empty()) freeSlots.push_back(slot.get());
    int32_t overflow = 0;
    // Free slots are used up from the end of the design's list, one item each. Once they run out,
    // everything still missing goes to the overflow list in one go: with 5 items and 3 free slots,
    // placed is 3 there and overflow is 2.
    for (int32_t placed = 0; placed < count; ++placed) {
        if (!freeSlots.empty()) {
            // Each slot and each list entry gets its own clone, because shared content would let a
            // change to one item show up in the others.
            freeSlots.back()->AddContent(platform::MakeRef<SlotContent>(item->Clone()));
            freeSlots.pop_back();
            continue;
        }
        overflow = count - placed;
        std::vector<platform::Ref<SlotContent>> buffer = ReadCheatBuffer(design);
        for (int32_t i = 0; i < overflow; ++i) buffer.push_back(platform::MakeRef<SlotContent>(item->Clone()));
        WriteCheatBuffer(design, buffer);
        platform::Debug::LogError(platform::Format("No free slots! {0} elements added to cheatbuffer", overflow));
        break;
    }
    // Held: writing the text may hand this provider a fresh save, and the live design is
    // compared with the one changed here.
    platform::Ref<MergeGameData> changed = _currentMergeData;
    WriteSave();
    AddToLiveBoard(name, grade, count, changed->Design.get(), overflow);
}

// Puts the same items on the running board, which may have a different number of free slots than
// the saved one. What it cannot place ends in the session design's overflow list.
void MergeDataProvider::AddToLiveBoard(const std::string& name, int32_t grade, int32_t count,
                                       const LevelDesign* savedDesign, int32_t savedOverflow) {
    RunTime* board = PlayingBoard();
    if (!board) return;
    std::vector<Slot*> freeSlots;
    for (Slot* slot : board->SlotManager->GetAllActive())
        if (slot && slot->GetContentInLayersOrder().empty()) freeSlots.push_back(slot);
    AMergeContent* prefab = ContentTemplate(name);
    ContentPool* pool = _contentPool.Get();
    int32_t placed = 0;
    if (prefab && pool) {
        for (; placed < count && !freeSlots.empty(); ++placed) {
            Slot* slot = freeSlots.back();
            freeSlots.pop_back();
            AMergeContent* live = pool->Emit<AMergeContent>(prefab, false, true);
            if (!live) break;
            live->Setup(slot, {1, 1});
            live->set_Layer(grade);
            live->OnChangeLayer(grade);
            live->Initialize();
        }
    } else if (!freeSlots.empty()) {
        platform::Debug::LogError("Add: no template \"" + name + "\" to put on the board; the items go to the overflow list.");
    }
    SessionInfo* session = board->Current();
    LevelDesign* design = session ? session->Design.get() : nullptr;
    if (!design) return;
    // When the session plays the saved design itself, its list already holds the saved
    // overflow: only the difference to what the live board could not take is made up.
    int32_t missing = count - placed;
    // Example: 5 items were added, the save put 2 in its list and the live board took 4. On the
    // shared design missing is 5 - 4 - 2 = -1, so one entry is taken out again; on a separate
    // design it is 1 and one entry is added.
    if (design == savedDesign) missing -= savedOverflow;
    if (missing == 0) return;
    std::vector<platform::Ref<SlotContent>> buffer = ReadCheatBuffer(*design);
    for (; missing > 0; --missing) buffer.push_back(NewItem(name, grade));
    // Surplus entries are taken from the end, where Add has just appended them, so older ones of
    // the same kind stay in place. erase returns the following entry, already looked at, and the
    // step back at the top reaches the next untested one.
    for (auto it = buffer.end(); missing < 0 && it != buffer.begin();) {
        --it;
        if (IsItem(**it, name, grade)) {
            it = buffer.erase(it);
            ++missing;
        }
    }
    WriteCheatBuffer(*design, buffer);
}

void MergeDataProvider::AddReward(const std::string& fullName, int32_t count) {
    if (count > MaxItemsAtOnce) {
        platform::Debug::LogError(platform::Format(
            "Failed to add reward to queue! {0}{1}: more than {2} items at once are refused.", fullName, count,
            MaxItemsAtOnce));
        return;
    }
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(fullName, grade);
    // A count below 1 falls through without a log. The rewards go one at a time, and board, save
    // and spawner are looked up anew for each, as WriteSave may have replaced the save and with it
    // the spawner found before.
    for (int32_t i = 0; i < count; ++i) {
        // While a board plays, its live spawner takes the reward and the saved queue is left alone
        // here; only without a playing board is the save changed directly.
        if (RunTime* board = PlayingBoard()) {
            RewardsSpawner* spawner =
                board->RuntimeContentManager ? board->RuntimeContentManager->Find<RewardsSpawner>() : nullptr;
            if (spawner) spawner->AddToQueue(name, grade, true);
            else platform::Debug::LogError("Failed to add reward to queue! RewardsSpawner not found.");
            continue;
        }
        if (!RequireSave("AddReward")) return;
        platform::Ref<SlotContent> spawner;
        for (const auto& slot : SavedDesign()->slots) {
            platform::Ref<SlotContent> block = slot ? slot->Block() : nullptr;
            if (block && block->name == RewardsSpawnerName) {
                spawner = block;
                break;
            }
        }
        if (!spawner) {
            platform::Debug::LogError("Failed to add reward to queue! RewardsSpawner data not found.");
            return;
        }
        RewardsSpawner::RewardsQueue queue = ReadRewardsQueue(*spawner);
        queue.Add(ItemData(name, grade));
        WriteRewardsQueue(*spawner, queue);
        WriteSave();
    }
}

void MergeDataProvider::Remove(const std::string& fullName, int32_t count) {
    if (count < 1 || fullName.empty()) {
        platform::Debug::LogError(platform::Format("Failed to remove {0} {1} from the field! ", count, fullName));
        return;
    }
    if (!RequireSave("Remove")) return;
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(fullName, grade);
    LevelDesign& design = *SavedDesign();

    std::vector<platform::Ref<SlotContent>> buffer = ReadCheatBuffer(design);
    // The overflow list is used up before the board is touched: asked for 3 with one in the list,
    // rest is 2 and two open slots lose their block.
    const int32_t fromBuffer = TakeFromBuffer(buffer, name, grade, count);
    int32_t rest = count - fromBuffer;
    if (fromBuffer > 0) WriteCheatBuffer(design, buffer);

    if (rest > 0) {
        for (const auto& slot : design.slots) {
            if (rest <= 0) break;
            // Covered slots are passed over, as in Count, so Remove does not take an item that
            // Count left out.
            if (!slot || slot->Cover()) continue;
            platform::Ref<SlotContent> block = slot->Block();
            if (!block || !IsItem(*block, name, grade)) continue;
            std::erase(slot->Content, block);
            --rest;
        }
        if (rest > 0)
            platform::Debug::LogError(platform::Format("Failed to remove {0} {1}{2} from the field!", rest, name, grade));
    }

    // Keeps the changed design alive across WriteSave, as its address is compared with the live
    // design afterwards.
    platform::Ref<MergeGameData> changed = _currentMergeData;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (contexts && contexts->playerData()->hasMergeData()) WriteSave();
    else platform::Debug::LogError("FailedTo remove element. MergeLevelData is missing!");
    RemoveFromLiveBoard(name, grade, count, changed->Design.get(), fromBuffer);
}

// Gets the full count, not what was left after the save: the live board is a second copy and must
// lose the same number. With a separate design its own list is taken from first, then the open
// slots.
void MergeDataProvider::RemoveFromLiveBoard(const std::string& name, int32_t grade, int32_t count,
                                            const LevelDesign* savedDesign, int32_t savedFromBuffer) {
    RunTime* board = PlayingBoard();
    if (!board) return;
    int32_t rest = count;
    LevelDesign* design = LiveDesign(*board, savedDesign);
    // The session plays the saved design itself: its list was taken from already.
    if (!design) rest -= savedFromBuffer;
    if (design) {
        std::vector<platform::Ref<SlotContent>> buffer = ReadCheatBuffer(*design);
        const int32_t taken = TakeFromBuffer(buffer, name, grade, rest);
        rest -= taken;
        if (taken > 0) WriteCheatBuffer(*design, buffer);
    }
    // Collected first: removing an item changes the slots being walked.
    std::vector<AMergeContent*> found;
    for (Slot* slot : board->SlotManager->GetAllActive()) {
        if (static_cast<int32_t>(found.size()) >= rest) break;
        if (!slot || slot->Cover) continue;
        auto* item = dynamic_cast<AMergeContent*>(slot->Block());
        if (item && !item->IsDestroying() && item->name() == name && item->Layer() == grade) found.push_back(item);
    }
    // Handles are tested again before each removal, so an item that disappeared together with an
    // earlier one is skipped rather than reached through a stale pointer.
    std::vector<platform::Handle<AMergeContent>> handles(found.begin(), found.end());
    for (const auto& item : handles)
        if (item) RemoveLive(item.Get());
}

void MergeDataProvider::RemoveAll(const std::vector<std::string>& names) {
    if (names.empty()) {
        platform::Debug::LogError("Failed to remove all items from the field - empty list! ");
        return;
    }
    if (!RequireSave("RemoveAll")) return;
    LevelDesign& design = *SavedDesign();
    platform::Ref<SlotContent> rewardsSpawner;
    // Names are matched without a grade and covers are not tested, so a block of a listed name
    // goes whatever its grade, hidden or not. Only slot contents change during the walk, not the
    // list of slots.
    for (const auto& slot : design.slots) {
        platform::Ref<SlotContent> block = slot ? slot->Block() : nullptr;
        if (!block) continue;
        // The spawner itself is kept even if its name is listed; only matching rewards in its
        // queue go, further down.
        if (block->name == RewardsSpawnerName) {
            rewardsSpawner = block;
        } else if (block->name == StandartBubbleName && block->HasParameter(ABubble::DataKey)) {
            // A bubble goes by the item inside it; its own name is not tested while it carries
            // data.
            if (Contains(names, BubbleContentName(*block))) std::erase(slot->Content, block);
        } else if (Contains(names, block->name)) {
            std::erase(slot->Content, block);
        }
    }
    if (rewardsSpawner) {
        RewardsSpawner::RewardsQueue queue = ReadRewardsQueue(*rewardsSpawner);
        std::erase_if(queue.Rewards, [&](const ItemData& item) { return Contains(names, item.Name); });
        WriteRewardsQueue(*rewardsSpawner, queue);
    }
    std::erase_if(_currentMergeData->Inventory.Contents, [&](const platform::Ref<SlotContent>& item) {
        return item && Contains(names, item->name);
    });

    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (contexts && contexts->playerData()->hasMergeData()) WriteSave();
    else platform::Debug::LogError("FailedTo remove element. MergeLevelData is missing!");
    RemoveAllFromLiveBoard(names);
}

void MergeDataProvider::RemoveAllFromLiveBoard(const std::vector<std::string>& names) {
    RunTime* board = PlayingBoard();
    if (!board) return;
    // Covered items go as well, as on the saved board: the whole chain leaves the game.
    std::vector<platform::Handle<AMergeContent>> found;
    for (Slot* slot : board->SlotManager->GetAllActive()) {
        auto* item = slot ? dynamic_cast<AMergeContent*>(slot->Block()) : nullptr;
        if (!item || item->IsDestroying() || dynamic_cast<RewardsSpawner*>(item)) continue;
        auto* bubble = dynamic_cast<StandartBubble*>(item);
        // A live bubble is judged by its content too. The items collected here are removed only
        // after the walk, since a removal changes the slots.
        const std::string name = bubble ? bubble->ContentName() : item->name();
        if (Contains(names, name)) found.emplace_back(item);
    }
    for (const auto& item : found)
        if (item) RemoveLive(item.Get());

    if (board->RuntimeContentManager)
        if (RewardsSpawner* spawner = board->RuntimeContentManager->Find<RewardsSpawner>()) {
            const size_t removed = std::erase_if(spawner->Queue.Rewards,
                                                 [&](const ItemData& item) { return Contains(names, item.Name); });
            // The queue was edited directly, past the spawner's own methods, so its counter has to
            // be brought up to date here.
            if (removed > 0) spawner->UpdateDropsCounter();
        }
    if (Storage* storage = Storage::SharedInstance()) {
        // Works on a copy and hands it back whole, and only when something was removed, so an
        // unaffected inventory is not updated.
        StorageData inventory = storage->GetActualData();
        const size_t removed = std::erase_if(inventory.Contents, [&](const platform::Ref<SlotContent>& item) {
            return item && Contains(names, item->name);
        });
        if (removed > 0) storage->UpdateData(std::move(inventory));
    }
}

// Counts the places Remove takes from: the overflow list and the open slots. With 2 in the list, 3
// in the open and 1 under a cover the answer is 5. A result of 0 can also mean that there is no
// save.
int32_t MergeDataProvider::Count(const std::string& fullName) {
    LevelDesign* design = SavedDesign();
    if (!design) return 0;
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(fullName, grade);
    int32_t count = 0;
    for (const auto& item : ReadCheatBuffer(*design))
        if (IsItem(*item, name, grade)) ++count;
    for (const auto& slot : design->slots) {
        if (!slot || slot->Cover()) continue;
        platform::Ref<SlotContent> block = slot->Block();
        if (block && IsItem(*block, name, grade)) ++count;
    }
    return count;
}

// Inventory and tools.

void MergeDataProvider::AddInventoryCell(int32_t count) {
    if (!RequireSave("AddInventoryCell")) return;
    _currentMergeData->Inventory.CellsCount += count;
    // Copied first: writing the text may replace the save this provider holds.
    StorageData inventory = _currentMergeData->Inventory;
    WriteSave();
    if (Storage* storage = Storage::SharedInstance()) storage->UpdateData(std::move(inventory));
}

int32_t MergeDataProvider::GetInventoryCount() {
    // The value -1 tells a missing save apart from an inventory with 0 cells.
    return _currentMergeData ? _currentMergeData->Inventory.CellsCount : -1;
}

void MergeDataProvider::ChangeToolCount(const std::string& toolName, int32_t count) {
    // Tests the save alone, where RequireSave would also ask for a design: the tool counts lie
    // beside the design and do not need it.
    if (!_currentMergeData) {
        platform::Debug::LogError("ChangeToolCount: there is no merge save to work on.");
        return;
    }
    ToolCounts& tools = _currentMergeData->ToolsData;
    int32_t current = 0;
    tools.TryGetValue(toolName, current);
    // count is a change, not a new total: 2 in the save and -1 here give 1. A tool not yet known
    // starts from 0 and gets its entry now.
    tools[toolName] = current + count;
    // tools refers into the save that WriteSave may replace, so the panel is given a copy made
    // beforehand.
    ToolCounts counts = tools;
    WriteSave();
    if (IMergeToolsPanel* panel = IMergeToolsPanel::Shared()) panel->UpdateData(counts);
}

void MergeDataProvider::OpenTool(const std::string& toolName) {
    if (!RequireSave("OpenTool")) return;
    platform::Ref<MergeGameData> changed = _currentMergeData;
    changed->Design->Item(toolName)->set_Bool(true);
    WriteSave();
    OpenToolOnLiveDesign(toolName, changed->Design.get());
}

void MergeDataProvider::OpenToolOnLiveDesign(const std::string& toolName, const LevelDesign* savedDesign) {
    RunTime* board = PlayingBoard();
    if (!board) return;
    if (LevelDesign* design = LiveDesign(*board, savedDesign)) design->Item(toolName)->set_Bool(true);
}

bool MergeDataProvider::IsTutorialComplete(const std::string& id) {
    LevelDesign* design = SavedDesign();
    if (!design) return false;
    // The prefix sets tutorial steps apart from the design's other parameters: an id of Intro is
    // looked up as T:Intro. A missing or unreadable value counts as not complete.
    platform::Ref<LevelParameter> step = Parameters::Find(design->parameters, std::string(TutorialPrefix) + id);
    if (!step) return false;
    try {
        return step->Bool();
    } catch (const platform::Exception&) {
        return false;
    }
}

std::vector<std::string> MergeDataProvider::GetOrdersItems() {
    std::vector<std::string> ids;
    if (!_currentMergeData) return ids;
    // Gives one id per requested item, so an item wanted by two orders appears twice.
    for (const auto& order : _currentMergeData->OrdersData.Orders)
        for (const auto& item : order.Items) ids.push_back(item.GetUniqueID());
    return ids;
}

// Templates.

platform::Sprite* MergeDataProvider::GetIcon(const std::string& fullName) {
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(fullName, grade);
    return GetIcon(name, grade);
}

platform::Sprite* MergeDataProvider::GetIcon(const std::string& name, int32_t grade) {
    AMergeContent* content = ContentTemplate(name);
    if (!content) {
        platform::Debug::LogError(platform::Format("Failed to get icon for {0}{1}. Prefab not found!", name, grade));
        return nullptr;
    }
    // The icon index lies one below the grade: grade 3 asks for index 2.
    return content->GetIcon(grade - 1).get();
}

platform::Sprite* MergeDataProvider::GetToolIcon(const std::string& toolName) {
    const platform::Handle<AMergeTool>* tool = _toolsInfo.Find(toolName);
    // The handle is tested as well as the entry, since a prefab can be gone while its name is
    // still listed.
    return tool && *tool ? (*tool)->GetIcon(-1).get() : nullptr;
}

int32_t MergeDataProvider::GetLayerCount(const std::string& name) {
    AMergeContent* content = ContentTemplate(name);
    return content ? content->GetLayerCount() : -1;
}

platform::Dictionary<std::string, std::vector<int32_t>> MergeDataProvider::GetSpawnerProducts(
    const std::string& spawnerName, int32_t grade) {
    ASpawner* spawner = SpawnerTemplate(spawnerName);
    SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
    return config ? config->GetProducts(grade) : platform::Dictionary<std::string, std::vector<int32_t>>{};
}

bool MergeDataProvider::TryGetElementProbability(const std::string& spawnerId, const std::string& elementId,
                                                 float& probability) {
    // Set before any test, so a caller that ignores the result finds -1 rather than a stale value
    // when the spawner has no configuration.
    probability = -1;
    int32_t spawnerGrade = 0;
    ASpawner* spawner = SpawnerTemplate(MergeElementData::ParseId(spawnerId, spawnerGrade));
    SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
    if (!config) return false;
    int32_t elementGrade = 0;
    const std::string element = MergeElementData::ParseId(elementId, elementGrade);
    return config->TryGetProbability(spawnerGrade, element, elementGrade, probability);
}

int32_t MergeDataProvider::GetActualCooldownFor(const std::string& spawnerName) {
    LevelDesign* design = SavedDesign();
    ASpawner* spawner = SpawnerTemplate(spawnerName);
    if (!design || !spawner) return 0;
    int32_t soonest = 0;
    for (const auto& slot : design->slots) {
        if (!slot || slot->Cover()) continue;
        platform::Ref<SlotContent> block = slot->Block();
        if (!block || block->name != spawnerName) continue;
        const int32_t left = spawner->GetTimeLeftFromData(block.get());
        // Keeps the shortest wait of at least 1 and skips spawners with none: waits of 0, 40 and
        // 25 give 25. So 0 after the loop means that no open spawner of this name is waiting.
        if (left >= 1 && (soonest == 0 || left < soonest)) soonest = left;
    }
    if (soonest == 0 || !RunTime::IsRunning()) return soonest;
    SessionInfo* session = RunTime::SharedInstance()->Current();
    const float multiplier = session ? session->DevtimeMultiplier : 1.0f;
    // A multiplier of 0 or below would divide the time away; it counts as 1, as spawners count it.
    if (multiplier <= 0.0f || multiplier == 1.0f) return soonest;
    // With 25 left and a multiplier of 2 this gives 12.5, cut to 12.
    return platform::TruncToInt32(static_cast<float>(soonest) / multiplier);
}

std::vector<std::pair<std::string, int32_t>> MergeDataProvider::GetAllSpawners() {
    std::vector<std::pair<std::string, int32_t>> spawners;
    RunTime* board = RunTime::SharedInstance().Get();
    if (!board || !board->SlotManager) {
        platform::Debug::LogError("GetAllSpawners: the merge board is not loaded.");
        return spawners;
    }
    // Reads the live board, not the save, and takes a spawner of whatever kind from an open slot.
    // Two spawners of one name and grade give two entries.
    for (Slot* slot : board->SlotManager->GetAll()) {
        if (!slot || slot->Cover) continue;
        if (auto* spawner = dynamic_cast<ASpawner*>(slot->Block())) spawners.emplace_back(spawner->name(), spawner->Layer());
    }
    return spawners;
}

// Orders.

platform::Dictionary<std::string, SpawnerInfo> MergeDataProvider::GetSpawnersFromFieldAndStorage() {
    platform::Dictionary<std::string, SpawnerInfo> found;
    if (!_currentMergeData) return found;
    // Keeps one entry per name, the highest grade seen: grade 3 on the field and 5 in the
    // inventory leave 5. On a tie the first stays, and the field is walked before the inventory.
    auto offer = [&](const SlotContent& item, ASpawner* prefab) {
        const int32_t grade = GradeOf(item);
        SpawnerInfo* known = found.Find(item.name);
        if (!known) found.Add(item.name, SpawnerInfo(item.name, grade, platform::Handle<ASpawner>(prefab)));
        else if (grade > known->Layer) *known = SpawnerInfo(item.name, grade, platform::Handle<ASpawner>(prefab));
    };
    auto isOrdinary = [](ASpawner* spawner) {
        return !dynamic_cast<AChestSpawner*>(spawner) && !dynamic_cast<AOldSpawner*>(spawner) &&
               !dynamic_cast<EnergySpawner*>(spawner);
    };
    if (LevelDesign* design = SavedDesign())
        for (const auto& slot : design->slots) {
            if (!slot || slot->Cover()) continue;
            platform::Ref<SlotContent> block = slot->Block();
            ASpawner* prefab = block ? SpawnerTemplate(block->name) : nullptr;
            if (prefab && isOrdinary(prefab) && !dynamic_cast<RewardsSpawner*>(prefab)) offer(*block, prefab);
        }
    for (const auto& item : _currentMergeData->Inventory.Contents) {
        // An inventory item needs saved spawner data as well as a spawner template; field blocks
        // are judged by the template alone.
        if (!item || !item->HasParameter(ASpawner::DataKey)) continue;
        ASpawner* prefab = SpawnerTemplate(item->name);
        if (prefab && isOrdinary(prefab)) offer(*item, prefab);
    }
    return found;
}

MergeCollectionData* MergeDataProvider::GetCollection(const std::string& name) {
    CollectionsManager* collections = GetCollectionsManager();
    return collections ? collections->GetCollection(name) : nullptr;
}

std::vector<ASpawner*> MergeDataProvider::GetSourcesOf(const std::string& elementName) {
    std::vector<ASpawner*> sources;
    CollectionsManager* collections = GetCollectionsManager();
    MergeCollectionData* collection = collections ? collections->GetCollection(elementName) : nullptr;
    if (!collection) return sources;
    for (const auto& entry : collections->Spawners) {
        ASpawner* spawner = entry.Value;
        SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
        if (!config) continue;
        // A spawner qualifies as soon as one of its products belongs to the element's chain, even
        // if it does not give the element itself. The break then keeps it from being listed once
        // for each matching product.
        for (const auto& product : config->GetProducts(-1))
            if (Contains(collection->Chain, product.Key)) {
                sources.push_back(spawner);
                break;
            }
    }
    return sources;
}

}  // namespace game
