#pragma once
/// The numbers that the game's content gives its global variables, songs and documents, named once for the
/// play tests (`content/managers/variables.yaml` and `inventory.yaml`). They reach save files and never
/// change, so a test may set and read them as a player's progress would.

namespace Testing::GameIds {

// Global variables.
constexpr int RadioChannel = 1;
constexpr int VKCount = 2;
constexpr int GameCleared = 6;
constexpr int Sickness = 34;
constexpr int TimeSlot = 35;
/// The six disks' states stand in a row from the morning song's: 0 not found, 1 held, 2 sent.
constexpr int FirstDisk = 101;
constexpr int DiskCount = 6;
constexpr int DiskFoghorn = 102;
constexpr int DiskLantern = 103;
constexpr int DiskGlass = 104;
constexpr int DiskShanty = 105;
constexpr int SlotGenLullaby = 121;
/// Noro's password option, open once the captain has given the password.
constexpr int PasswordKnown = 122;
constexpr int MetGen = 130;
constexpr int HeardSawaRequest = 131;
constexpr int LampLit = 132;
constexpr int GotPimDrawing = 133;
constexpr int MetPim = 135;
constexpr int MetShion = 136;
constexpr int MetNoro = 137;
constexpr int GotTideTable = 140;
constexpr int HeardPimDisk = 141;

// Songs, as inventory items.
constexpr int FoghornWaltz = 1;
constexpr int GlassItem = 2;
constexpr int LanternSong = 3;
constexpr int ShantyItem = 4;
constexpr int SoupTicket = 6;

// Documents.
constexpr int TideTable = 1;
constexpr int DiaryMemo = 2;
constexpr int Postcard = 3;
constexpr int LogMemo = 4;
constexpr int PimsDrawing = 5;

} // namespace Testing::GameIds
