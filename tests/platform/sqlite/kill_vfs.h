// A file layer under SQLite for tests only: it counts the writes SQLite makes to its files and kills
// the process at a chosen one, the way a player's machine may stop the game at any moment.
#pragma once

namespace sledrun::test {

// Makes the counting layer SQLite's default for every connection opened afterwards in this
// process. Until Arm, it only counts.
void InstallKillVfs();
// Counts from zero again; the process dies (SIGKILL) just before its killAt-th write reaches the
// file. 0 never kills.
void ArmKillVfs(int killAt);
// Writes since the last Arm.
int KillVfsWrites();

}  // namespace sledrun::test
