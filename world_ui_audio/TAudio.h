#pragma once
// The game's sound ids. Designer data stores the numbers, so every value is fixed: 0 to 64,
// then 68 to 165 (65 to 67 are unused). None plays nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class EnumTable;
}  // namespace platform

namespace game {

enum class TAudio : int32_t {
    None = 0, music_gameplay_loop_1 = 1, click_play = 2, click_close = 3, click_big_button = 4, click = 5,
    choose = 6, chest_open = 7, chest_drop = 8, candies_full_2 = 9, candies_full = 10,
    close_start_window = 11, candies_6 = 12, candies_4 = 13, candies_3 = 14, candies_2 = 15, candies_1 = 16,
    building_start = 17, building_fin = 18, bank_open = 19, music_garden = 20, music_gameplay_loop_2 = 21,
    candies_5 = 22, window_close = 23, count_coins = 24, window_open = 25, typing_3 = 26, typing_2 = 27,
    typing_1 = 28, tutorial = 29, task_on = 30, task_off = 31, start_window = 32, start_menu = 33,
    start_button = 34, count_coins_back = 35, special_offer = 36, new_letters = 37,
    meta_line_disappear_1 = 38, meta_line_appear_2 = 39, meta_line_appear_1 = 40, loader_up = 41,
    loader_down = 42, left_menu = 43, daily_menu = 44, daily_choose = 45, open_start_window = 46,
    count_coins_fin = 47, music_daily_bonus_win = 48, music_daily_bonus_loop = 49, fobius_happy_2 = 50,
    fobius_happy_1 = 51, dragon_daily_bonus_look_us = 52, dragon_daily_bonus_look_reward = 53,
    dragon_daily_bonus_lips = 54, dragon_daily_bonus_eat = 55, cap_minion_sad_2 = 56, cap_minion_sad_1 = 57,
    cap_minion_happy_2 = 58, fobius_sad_1 = 59, cap_minion_happy_1 = 60, amb_castle = 61, amb_beach = 62,
    UI_whoosh_panel_away = 63, UI_whoosh_panel_appear = 64, Portal = 68, MouseSqueaking = 69,
    amb_garden = 70, AfterLoading = 71, fobius_sad_2 = 72, music_castle = 73, trees_sad_2 = 74,
    trees_sad_1 = 75, trees_happy_4 = 76, trees_happy_3 = 77, trees_happy_2 = 78, trees_happy_1 = 79,
    mustache_minion_sad_2 = 80, mustache_minion_sad_1 = 81, mustache_minion_happy_2 = 82,
    glass_minion_happy_1 = 83, mustache_minion_happy_1 = 84, lydia_sad_1 = 85, lydia_happy_2 = 86,
    lydia_happy_1 = 87, vexa_sad_2 = 88, vexa_sad_1 = 89, vexa_happy_2 = 90, vexa_happy_1 = 91,
    glass_minion_sad_2 = 92, glass_minion_sad_1 = 93, lydia_sad_2 = 94, glass_minion_happy_2 = 95,
    combo_rocket_bomb = 96, combo_disco_bomb = 97, chain = 98, casset_spin = 99, casset_lift_up = 100,
    carpet = 101, box_hit = 102, box_destr = 103, box = 104, count_items = 105, booster_discodevil = 106,
    booster_anvil = 107, book_hit = 108, book_destr = 109, bones = 110, bomb_appear = 111, bomb_act = 112,
    bank_pop = 113, ball_place = 114, combo_rocket_disco = 115, booster_glove = 116, match_1 = 117,
    devils_collect = 118, dog_bone = 119, nail_collect = 120, move_down_3 = 121, move_down_2 = 122,
    move_down_1 = 123, mat_collect = 124, match_5 = 125, match_4 = 126, match_3 = 127, match_2 = 128,
    discoball_appear = 129, lightning = 130, land_destruction = 131, ice = 132, ground_fall = 133,
    gravity = 134, goal_done = 135, goal = 136, foam = 137, dog_idle = 138, petard_appear = 139,
    dog_fly = 140, petard_explosion = 141, devil_dance = 142, discoball_act = 143, welldone_wait_loop = 144,
    welldone_reward = 145, welldone_disapear = 146, welldone_apear = 147, music_welldone_win = 148,
    music_lose = 149, loose_window_sfx = 150, devils_TV_full = 151, devils_TV_fly_away = 152,
    devils_TV_appear = 153, devils_TV = 154, swipe_item = 155, swipe = 156, rocket_appear = 157,
    rocket_act = 158, portal_out = 159, portal_in = 160, platform = 161, petard_fly = 162,
    plasma_sphere = 163, CoreMusic = 164, magic = 165,
};

// Registered in TAudio.cpp, so the names are built once rather than in every user.
const ::platform::EnumTable& PlatformEnumTable(TAudio*);

// The id's own name; the number as text for a value without one.
std::string TAudioName(TAudio value);

// Whether `name` is exactly the name of an id (ignoring case when asked); numbers and lists of
// names are not ids here. `value` is None when it is not.
bool TryParseTAudio(std::string_view name, bool ignoreCase, TAudio& value);

}  // namespace game
