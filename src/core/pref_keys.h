// Every key the game keeps in the preferences store; no other keys are ever written.
#pragma once

#include <string>

namespace sledrun::PrefKeys {

inline constexpr char kSystemCounter[] = "SystemCounter";  // int: start-ups so far
inline constexpr char kSettingsSound[] = "SettingsSound";  // int: 1 sound on, 0 off
inline constexpr char kPlayerCoins[] = "PlayerCoins";      // int: coin total
inline constexpr char kPlayerCoinsHash[] = "PlayerCoins_Hash";  // string: seal of the total
inline constexpr char kCurrentLevel[] = "CurrentLevel";    // int: levels finished
inline constexpr char kTooltipJumpIsShowed[] = "TooltipJumpIsShowed";          // int flag
inline constexpr char kTooltipBackflipIsShowed[] = "TooltipBackflipIsShowed";  // int flag
inline constexpr char kTooltipPlaneIsShowed[] = "TooltipPlaneIsShowed";        // int flag
inline constexpr char kCoinsArray[] = "CoinsArray";  // string: "1"/"0" per coin of the level
inline constexpr char kRateCounter[] = "RateCounter";  // int: rate-prompt counter, -1 stops it

// The desktop window's place between start-ups, in screen points: its windowed rectangle and whether it
// was full screen. Not progress: only the window's own loop reads and writes them.
inline constexpr char kWindowX[] = "WindowX";                    // int
inline constexpr char kWindowY[] = "WindowY";                    // int
inline constexpr char kWindowWidth[] = "WindowWidth";            // int
inline constexpr char kWindowHeight[] = "WindowHeight";          // int
inline constexpr char kWindowFullscreen[] = "WindowFullscreen";  // int flag

// int: present and 0 when rider n is unlocked; absent means locked.
inline std::string CharacterLockedKey(int n) { return "CharacterLocked_" + std::to_string(n); }
// string: seal of CharacterLockedKey(n).
inline std::string CharacterLockedHashKey(int n) { return CharacterLockedKey(n) + "_Hash"; }

}  // namespace sledrun::PrefKeys
