#pragma once

// The sounds and tunes of a battle. Those written between "##" are macros, which the sound settings fill in.
inline constexpr const char* kSoundGameStart = "audio/sound/game_start.mp3";
inline constexpr const char* kSoundGameFinishSuccess = "audio/sound/game_win.mp3";
inline constexpr const char* kSoundGameFinishFailed = "audio/sound/game_fail.mp3";
inline constexpr const char* kSoundGameTowerPlaceSelect = "audio/sound/Click_2.mp3";
inline constexpr const char* kSoundGameWaveIcon = "##sound_waveicon##";
inline constexpr const char* kSoundGameEarlyCallGears = "audio/sound/gears.mp3";
inline constexpr const char* kMusicGamePeace = "##music_gamepeace##";
inline constexpr const char* kMusicGameBattle = "##music_gamebattle##";
inline constexpr const char* kMusicVictory = "##music_victory##";
inline constexpr const char* kMusicDefeat = "##music_defeat##";
