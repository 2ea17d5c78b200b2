/*
 * Checks the registry of live contents together with the pool that makes and reuses their copies.
 * Emit turns a template into a copy: its second argument keeps the copy out of reuse and its third
 * enters it in the registry. Kill takes a content out of the registry and, if it is reusable,
 * leaves it inactive and free for a later Emit. The tests follow that circle, then the lookups of
 * templates by name and type, the errors they log or throw, and the choice of icons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "board/contents/ItemColorController.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

using game::AChip;
using game::ALiveContent;
using game::samples::BlockName;
using game::samples::ChipName;
using game::samples::CoverName;
using slots_test::GameObject;
using slots_test::Handle;
using slots_test::SampleBlock;
using slots_test::SampleChip;
using slots_test::SampleCover;

// A kind that must never be reused.
class OneShot : public ALiveContent {
public:
    bool IsReusable() const override { return false; }
};

class LiveContents : public slots_test::BoardScene {
protected:
    // Returns the template itself, not a copy. Emit wants such a reference, and copies are
    // compared with it through Original.
    SampleChip* ChipTemplate() { return pool->GetPrefab<SampleChip>(ChipName); }
};

TEST_F(LiveContents, RegisteringAChipListsItOnceInEachSetAndKillingTakesItOutWithOneAnnouncement) {
    slots_test::HubRecorder hub;
    auto* chip = pool->Emit(ChipTemplate(), false, true);
    EXPECT_EQ(Live().All.size(), 1u);
    EXPECT_EQ(Live().Chips.size(), 1u);
    EXPECT_EQ(Live().Find<AChip>(), chip);
    // The registry is a set: registering again, or entering destruction twice, counts once.
    Live().Add(chip);
    Live().AddDestroying(chip);
    Live().AddDestroying(chip);
    EXPECT_EQ(Live().All.size(), 1u);
    EXPECT_EQ(Live().Chips.size(), 1u);
    EXPECT_EQ(Live().DestroyingsList.size(), 1u);
    EXPECT_EQ(Live().Count<AChip>(), 1);
    // Leaving the destruction list does not end the registration: the chip stays in All and Chips
    // until Kill.
    Live().RemoveDestroying(chip);
    EXPECT_TRUE(Live().DestroyingsList.empty());
    chip->Kill();
    EXPECT_TRUE(Live().All.empty());
    EXPECT_TRUE(Live().Chips.empty());
    EXPECT_EQ(hub.removedCount, 1);
    chip->Kill();  // already free: nothing
    EXPECT_EQ(hub.removedCount, 1);
    // Removing what was never registered still announces it.
    Live().Remove(pool->Emit(ChipTemplate()));
    EXPECT_EQ(hub.removedCount, 2);
}

// Three contents are registered, two chips and a block. The template argument narrows a query as
// the type does: asking for ALiveContent with the chip template gives 2 and with the block
// template 1.
TEST_F(LiveContents, QueriesMatchByTemplateNameTypeAndCondition) {
    auto* red = pool->Emit(ChipTemplate(), false, true);
    auto* green = pool->Emit(ChipTemplate(), false, true);
    green->color = game::ItemColor::Green;
    pool->Emit(pool->GetPrefab<SampleBlock>(BlockName), false, true);

    EXPECT_EQ(Live().GetAll<SampleChip>().size(), 2u);
    EXPECT_EQ(Live().GetAll<ALiveContent>(nullptr, ChipTemplate()).size(), 2u);
    EXPECT_EQ(Live().Count<ALiveContent>(nullptr, pool->GetPrefab<SampleBlock>(BlockName)), 1);
    EXPECT_TRUE(Live().GetAll<SampleChip>([](SampleChip*) { return false; }).empty());
    EXPECT_FALSE(Live().Contains<SampleCover>());
    auto isGreen = [](SampleChip* c) { return c->color == game::ItemColor::Green; };
    // The list starts with a wrong entry on purpose: FindAllNoAlloc has to empty the caller's
    // vector before it fills it, so red must be gone.
    std::vector<SampleChip*> found{red};
    Live().FindAllNoAlloc<SampleChip>(found, isGreen);
    EXPECT_EQ(found, (std::vector<SampleChip*>{green}));
}

TEST_F(LiveContents, KillEverythingEmptiesTheRegistryAndFreesOrDestroysEachCopy) {
    MakeGrid(2, 1);
    auto* a = ChipAt(0, 0);
    auto* b = ChipAt(1, 0);
    auto oneShotTemplate = GameObject::Create("OneShot")->AddComponent<OneShot>();
    // A new template has to be in Items and taken in by RefreshContents before it is emitted,
    // since Emit throws on a reference the pool does not know.
    pool->Items.push_back({oneShotTemplate, ""});
    pool->RefreshContents();
    // Held by a handle, because this copy is destroyed and not kept for reuse. The handle can be
    // tested afterwards, where a plain pointer would dangle.
    Handle<ALiveContent> oneShot(pool->Emit<ALiveContent>(oneShotTemplate.Get(), false, true));

    Live().KillEverything();
    StepFixed(1);
    EXPECT_TRUE(Live().All.empty());
    EXPECT_TRUE(Live().Chips.empty());
    EXPECT_TRUE(Live().DestroyingsList.empty());
    EXPECT_TRUE(a->FreeInPool && b->FreeInPool);
    EXPECT_FALSE(oneShot);
}

TEST_F(LiveContents, KilledListenersRunOnceAndAReusedCopyStartsWithNone) {
    auto* chip = pool->Emit(ChipTemplate(), false, true);
    int calls = 0;
    chip->Killed += [&] { ++calls; };
    chip->Kill();
    auto* again = pool->Emit(ChipTemplate(), false, true);
    // Without this the test would show nothing: the listener could be missing just because another
    // copy was handed out.
    ASSERT_EQ(again, chip);
    again->Kill();
    EXPECT_EQ(calls, 1);
}

// Two contents are equal when they come from one template. The template itself counts as equal to
// its copies, from either side, and null is equal to nothing.
TEST_F(LiveContents, EqualContentTellsCopiesOfOneTemplateFromOthers) {
    auto* chipTemplate = ChipTemplate();
    auto* first = pool->Emit(chipTemplate);
    auto* second = pool->Emit(chipTemplate);
    auto* box = pool->Emit(pool->GetPrefab<SampleBlock>(BlockName));
    EXPECT_TRUE(first->EqualContent(chipTemplate));
    EXPECT_TRUE(chipTemplate->EqualContent(first));
    EXPECT_TRUE(first->EqualContent(second));
    EXPECT_FALSE(first->EqualContent(box));
    EXPECT_FALSE(first->EqualContent(nullptr));
}

// A copy may serve as the reference too. Emit goes back to its Original, so the new copy points to
// the template and not to the copy it was asked with, and it bears the plain template name.
TEST_F(LiveContents, EmittingFromACopyCopiesItsTemplate) {
    auto* chipTemplate = ChipTemplate();
    auto* copy = pool->Emit(chipTemplate);
    auto* copyOfCopy = pool->Emit(copy);
    EXPECT_NE(copyOfCopy, copy);
    EXPECT_EQ(copyOfCopy->name(), std::string(ChipName));
    EXPECT_EQ(copyOfCopy->Original.Get(), chipTemplate);
    EXPECT_EQ(copy->transform()->parent(), folder->transform());
}

// Reuse makes the copy active, no longer free and registered again, but does not restore the
// values of the template. Colour, scale and ShortName stay as they were at the kill, so code that
// needs other values has to set them after Emit.
TEST_F(LiveContents, AReusedCopyKeepsTheStateItWasKilledWith) {
    auto* chip = pool->Emit(ChipTemplate(), false, true);
    chip->color = game::ItemColor::Purple;
    chip->transform()->set_localScale({2.0f, 2.0f, 2.0f});
    chip->ShortName = "changed";
    chip->Kill();
    ASSERT_TRUE(chip->FreeInPool);

    auto* again = pool->Emit(ChipTemplate(), false, true);
    EXPECT_EQ(again, chip);
    EXPECT_FALSE(again->FreeInPool);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->color, game::ItemColor::Purple);
    EXPECT_EQ(again->transform()->localScale().x, 2.0f);
    EXPECT_EQ(again->ShortName, "changed");
    EXPECT_EQ(Live().All.size(), 1u);  // registered again
}

// The copies are searched in the order they were made, not the order they were killed: second is
// freed before first, yet first comes back before it.
TEST_F(LiveContents, TheFirstMadeFreeCopyIsReusedFirst) {
    auto* first = pool->Emit(ChipTemplate());
    auto* second = pool->Emit(ChipTemplate());
    second->Kill();
    first->Kill();
    EXPECT_EQ(pool->Emit(ChipTemplate()), first);
    EXPECT_EQ(pool->Emit(ChipTemplate()), second);
    // Copies in use stay in the list, so reusing both leaves its size at 2.
    EXPECT_EQ(pool->CachedCopies(ChipName)->size(), 2u);
}

TEST_F(LiveContents, UntrackedCopiesAreNeverHandedOutAgain) {
    auto oneShotTemplate = GameObject::Create("OneShot")->AddComponent<OneShot>();
    pool->Items.push_back({oneShotTemplate, ""});
    pool->RefreshContents();
    auto* a = pool->Emit<ALiveContent>(oneShotTemplate.Get());
    auto* b = pool->Emit<ALiveContent>(oneShotTemplate.Get());
    EXPECT_NE(a, b);
    // No list is even opened for a kind that is not reusable.
    EXPECT_EQ(pool->CachedCopies("OneShot"), nullptr);

    auto* tracked = pool->Emit(ChipTemplate());
    tracked->Kill();
    // The second argument passes over the free tracked copy and makes a new one. Killing that one
    // does not offer it for reuse, so the next Emit returns `tracked` and the list still holds one
    // copy.
    auto* ignored = pool->Emit(ChipTemplate(), true);
    EXPECT_NE(ignored, tracked);
    ignored->Kill();
    EXPECT_EQ(pool->Emit(ChipTemplate()), tracked);
    EXPECT_EQ(pool->CachedCopies(ChipName)->size(), 1u);
}

TEST_F(LiveContents, TemplateLookupsAndTheirErrors) {
    platform::LogCapture log;
    EXPECT_FALSE(pool->HasPrefab(""));
    EXPECT_FALSE(pool->HasPrefab("Nothing"));
    EXPECT_TRUE(pool->HasPrefab(CoverName));
    EXPECT_EQ(pool->GetHUDIcon("Coin"), nullptr);
    EXPECT_EQ(pool->GetPrefab<SampleChip>("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Not found prefab with name Nothing !"));
    // The name is known here but the component is of another type: the result is null as for an
    // unknown name, with a different message in the log.
    EXPECT_EQ(pool->GetPrefab<SampleChip>(CoverName), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Component SampleChip not found on prefab SampleCover!"));
    // An old name is led to the current one before the lookup, so data that still says "OldChip"
    // finds the same template.
    pool->_convertMap["OldChip"] = std::string(ChipName);
    EXPECT_EQ(pool->GetPrefab<SampleChip>("OldChip"), ChipTemplate());
    // Without a reference the first template of the type.
    EXPECT_EQ(pool->Emit<SampleCover>()->Original.Get(), pool->GetPrefab<SampleCover>(CoverName));
}

// The component was never put into the pool's Items. Emit logs both the reference and its original
// before it throws, and leaves no list of copies under the strange name.
TEST_F(LiveContents, EmittingAStrangeReferenceIsAHardFailure) {
    platform::LogCapture log;
    auto stranger = GameObject::Create("Stranger")->AddComponent<SampleChip>();
    EXPECT_THROW(pool->Emit(stranger.Get()), platform::InvalidOperationError);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Reference:"));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Original:"));
    EXPECT_EQ(pool->CachedCopies("Stranger"), nullptr);
}

// The pair in initPool gives the count and the template. Filling makes that many inactive, free
// copies, and the first Emit takes the front one instead of making a third.
TEST_F(LiveContents, FillPoolPreparesFreeCopiesThatEmitReuses) {
    pool->initPool = {{2, platform::Handle<ALiveContent>(ChipTemplate())}};
    pool->FillPool();
    ASSERT_EQ(pool->CachedCopies(ChipName)->size(), 2u);
    ALiveContent* prepared = pool->CachedCopies(ChipName)->front().Get();
    EXPECT_TRUE(prepared->FreeInPool);
    EXPECT_FALSE(prepared->gameObject()->activeSelf());
    EXPECT_EQ(pool->Emit(ChipTemplate()), prepared);
    // A second fill without clearing the cache stops on the name that already has a list.
    EXPECT_THROW(pool->FillPool(), platform::ArgumentError);
    pool->ClearCache();
    EXPECT_EQ(pool->CachedCopies(ChipName), nullptr);
}

TEST_F(LiveContents, IconsComeFromTheHudListTheColourControllerOrTheMainRenderer) {
    // RefreshContents drops null icons, so one of the two entries is left.
    pool->_HUDIcons = {platform::Sprite::Named("Coin"), nullptr};
    pool->RefreshContents();
    EXPECT_EQ(pool->_HUDIcons.size(), 1u);
    EXPECT_EQ(pool->GetHUDIcon("Coin")->name, "Coin");

    platform::LogCapture log;
    auto* chip = pool->Emit(ChipTemplate());
    EXPECT_EQ(chip->GetIcon(0), nullptr);
    EXPECT_TRUE(
        log.Contains(platform::LogType::Error, "Sprite renderer for " + std::string(ChipName) + " not found!"));

    auto look = GameObject::Create("Look");
    look->transform()->SetParent(chip->transform(), false);
    look->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("plain");
    // The object is switched off to show that the icon search also looks at inactive children.
    look->SetActive(false);
    EXPECT_EQ(chip->GetIcon(0)->name, "plain");
    auto controller = look->AddComponent<game::ItemColorController>();
    controller->ActionType = game::ItemColorController::Action::ChangeSprite;
    // With a controller that changes sprites, its table goes before the renderer's own sprite.
    // Index 2 finds the Blue entry, and -1 gets the one for Unknown.
    controller->Sprites = {{game::ItemColor::Blue, platform::Sprite::Named("blue")},
                           {game::ItemColor::Unknown, platform::Sprite::Named("any")}};
    EXPECT_EQ(chip->GetIcon(2)->name, "blue");
    EXPECT_EQ(chip->GetIcon(-1)->name, "any");
}

}  // namespace
