/*
 * Holds the name table of the sound ids and converts both ways through it. TAudioName turns an id
 * into text and TryParseTAudio searches the same table for a name, so the two agree on spelling.
 * The table is only read here, and no other state is kept between calls.
 */
#include "world_ui_audio/TAudio.h"

#include "platform/base/EnumInfo.h"

namespace game {

// Names only; the numbers stand in the enum in TAudio.h. An id added there needs its name here
// too, as TryParseTAudio finds only what this table lists.
PLATFORM_ENUM_TABLE_(, TAudio, false,
    None, music_gameplay_loop_1, click_play, click_close, click_big_button, click, choose, chest_open,
    chest_drop, candies_full_2, candies_full, close_start_window, candies_6, candies_4, candies_3, candies_2,
    candies_1, building_start, building_fin, bank_open, music_garden, music_gameplay_loop_2, candies_5,
    window_close, count_coins, window_open, typing_3, typing_2, typing_1, tutorial, task_on, task_off,
    start_window, start_menu, start_button, count_coins_back, special_offer, new_letters,
    meta_line_disappear_1, meta_line_appear_2, meta_line_appear_1, loader_up, loader_down, left_menu,
    daily_menu, daily_choose, open_start_window, count_coins_fin, music_daily_bonus_win,
    music_daily_bonus_loop, fobius_happy_2, fobius_happy_1, dragon_daily_bonus_look_us,
    dragon_daily_bonus_look_reward, dragon_daily_bonus_lips, dragon_daily_bonus_eat, cap_minion_sad_2,
    cap_minion_sad_1, cap_minion_happy_2, fobius_sad_1, cap_minion_happy_1, amb_castle, amb_beach,
    UI_whoosh_panel_away, UI_whoosh_panel_appear, Portal, MouseSqueaking, amb_garden, AfterLoading,
    fobius_sad_2, music_castle, trees_sad_2, trees_sad_1, trees_happy_4, trees_happy_3, trees_happy_2,
    trees_happy_1, mustache_minion_sad_2, mustache_minion_sad_1, mustache_minion_happy_2,
    glass_minion_happy_1, mustache_minion_happy_1, lydia_sad_1, lydia_happy_2, lydia_happy_1, vexa_sad_2,
    vexa_sad_1, vexa_happy_2, vexa_happy_1, glass_minion_sad_2, glass_minion_sad_1, lydia_sad_2,
    glass_minion_happy_2, combo_rocket_bomb, combo_disco_bomb, chain, casset_spin, casset_lift_up, carpet,
    box_hit, box_destr, box, count_items, booster_discodevil, booster_anvil, book_hit, book_destr, bones,
    bomb_appear, bomb_act, bank_pop, ball_place, combo_rocket_disco, booster_glove, match_1, devils_collect,
    dog_bone, nail_collect, move_down_3, move_down_2, move_down_1, mat_collect, match_5, match_4, match_3,
    match_2, discoball_appear, lightning, land_destruction, ice, ground_fall, gravity, goal_done, goal, foam,
    dog_idle, petard_appear, dog_fly, petard_explosion, devil_dance, discoball_act, welldone_wait_loop,
    welldone_reward, welldone_disapear, welldone_apear, music_welldone_win, music_lose, loose_window_sfx,
    devils_TV_full, devils_TV_fly_away, devils_TV_appear, devils_TV, swipe_item, swipe, rocket_appear,
    rocket_act, portal_out, portal_in, platform, petard_fly, plasma_sphere, CoreMusic, magic)

std::string TAudioName(TAudio value) { return platform::EnumInfo<TAudio>::ToString(value); }

namespace {

// The ids are plain ASCII names, so folding ASCII letters is the whole of "ignoring case".
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Besides being a quick way out, this keeps b[i] in range, since the loop below counts by the
    // size of a alone.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Both sides are folded because ids such as Portal and UI_whoosh_panel_away hold capitals
        // themselves. 'P' is 80, so 80 - 65 + 97 gives 112, 'p'; digits and underscores pass
        // unchanged.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Walks the table from the start and takes the first match. No two ids now differ only by case; if
// two did, the earlier would win whenever case is ignored.
bool TryParseTAudio(std::string_view name, bool ignoreCase, TAudio& value) {
    // Set before the search, so a miss never leaves the caller's old value. The name "None" also
    // yields None but returns true, so only the result tells a miss from that id.
    value = TAudio::None;
    const platform::EnumTable& table = platform::EnumInfo<TAudio>::Table();
    for (int i = 0; i < table.Count(); ++i) {
        const std::string& candidate = table.NameAt(i);
        if (ignoreCase ? SameIgnoringCase(candidate, name) : candidate == name) {
            // The entry's stored value, not its index, must be used: Portal sits at index 65
            // because of the gap in the numbers, yet its value is 68.
            value = platform::EnumInfo<TAudio>::FromBits(table.BitsAt(i));
            return true;
        }
    }
    return false;
}

}  // namespace game
