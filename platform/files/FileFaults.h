#pragma once
// Test-only faults in the file writes, so a test can stop a save at any byte and show that the
// files it meant to replace are still whole. Every write goes to a temporary file that is then
// renamed over its target; a fault stops a write either inside its temporary file (as a full
// disk or a crash would) or at the rename. The failing write throws IoError and leaves its
// target as it was. State resets with the runtime; nothing in the game sets it.
//
//     FileFaults::FailAfterBytes(n);   // the write pass dies once n bytes have been written
//     RunTheSave();                    // throws IoError (or logs it) somewhere inside
//     FileFaults::Clear();

#include <cstdint>

namespace platform::FileFaults {

// Writes go on until `bytes` more bytes have reached temporary files; the write that crosses
// the budget writes what is left of it and fails. With `sticky`, every later write fails too
// (the process is as good as dead, or the disk stays full) until Clear.
void FailAfterBytes(uint64_t bytes, bool sticky = true);
// The next `count` writes write their whole temporary file, then fail at the rename.
void FailRenames(int count = 1);
// The write `index` writes from now (0: the next one) writes its whole temporary file, then
// fails at the rename; the writes before it complete.
void FailRenameOfWrite(int index);
// Where a crash stops the write it hits: half its bytes in the temporary file, the temporary
// file whole but not renamed (the same on disk as a crash at its flush), or just after the
// rename.
enum class CrashPoint { MidWrite, BeforeRename, AfterRename };
// The write `index` from now (0: the next one) stops at `point`, and every write after it fails
// as a dead process's would, until Clear.
void CrashAtWrite(int index, CrashPoint point);
// The process dies now: every write from here fails until Clear.
void CrashNow();
// True once an armed crash has happened.
bool Crashed();
void Clear();

// Counts since the last Clear: bytes written to temporary files, and writes that completed
// (renamed over their target). A test runs a pass once to learn its size, then sweeps it.
uint64_t BytesWritten();
int WritesCompleted();
int WritesFailed();
// Writes begun since the last Clear, failed or not.
int WritesStarted();

namespace detail {
// How many of the `size` bytes the write may put down; `size` when no fault is armed.
uint64_t Allowance(uint64_t size);
void Wrote(uint64_t bytes);
// True when the rename of a finished temporary file must fail.
bool TakeRenameFault();
void Completed();
void Failed();
}  // namespace detail

}  // namespace platform::FileFaults
