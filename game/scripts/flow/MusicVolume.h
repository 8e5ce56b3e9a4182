#pragma once

// The music level while a game window that pauses the game is open, and after it closes.
constexpr float DimmedMusicVolume = 0.1f;
constexpr float FullMusicVolume = 1.0f;

// Sets the volume of the music source; nothing when there is none.
void SetMusicVolume(float volume);
