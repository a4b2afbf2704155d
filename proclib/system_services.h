// Small services that ask the system about itself or have it do one thing:
// names, the system's generation, reachability, disk, memory and processor
// reports, GUIDs, the working set, pauses, remote sessions and system
// metrics, sounds, the screen resolution, the clipboard and printing a
// window. Each reaches the system through the library's wrappers or through
// bindings of its own.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace ui {
class Object;
}

namespace proclib {

// Kind 1 (or empty) the computer's name, 2 the user's, 3 the DNS domain,
// 4 the fully qualified DNS name, 5 the domain of the computer's directory
// object ("Kein Zugriff auf Domain-Info" or "unbekannter Fehler" when there
// is none); any other kind the empty text.
std::string GetNetNames(const rt::Value& tnart = {});

// The generation of a system by its version text; "(Unknown)" for none.
std::string os_generation(std::string_view version_text);
std::string OSVersion();

// Whether a connection to the address can be opened.
bool PingServer(const rt::Value& tcurl);

// Shows the drive's free and total space in MB.
void LW_Space(const rt::Value& tcdrive);

// With a share (a fraction, or above 1 a percentage) sets the table engine's
// buffer memory and gives the foreground amount; without one false.
rt::Value jsetmemory(const rt::Value& tnshare = {});
// The memory status, eight lines joined by CR.
std::string MemoryMap();
// The caption and the 32-bit field at the position (from 1) of the block,
// in "999,999,999,999".
std::string mmdisplay(const rt::Value& tccaption, const rt::Value& tcblock, const rt::Value& tnpos);
// Shows the processor and memory layout.
void ProzessorTyp();

// A new GUID, 38 characters with braces or 36 without; "" on failure.
std::string MkGUID(const rt::Value& tlbraces = {});
// A new UUID, 36 characters.
std::string MkUUID();

void ReduceMemory();
void jSleep(const rt::Value& tnmilliseconds);
bool jIsRemote();
// The system metric of the index; 0 without one (and nothing bound then).
int callsysmetrics(const rt::Value& tnindex = {});

// Flags: 1 the sound is a file, 2 wait until it has played.
int jPlaysound(const rt::Value& tcsound, const rt::Value& tnflags = {});

// The vertical dots per inch of the form's window.
int jgetscrDPI(ui::Object* toform);
void jEmptyClip();
// Prints the window's image: a negative or no number the active form's, 0
// the main window's, else the window of that handle.
void printwindow(const rt::Value& tnhwnd = {});

// The window handle of a form (its window's number for system functions).
int window_handle(ui::Object* toform);

}  // namespace proclib
