// The wrappers: bind on first call, pass everything on, give the result back.
#include "proclib/api_wrappers.h"

#include "platform/runtime/arguments.h"
#include "proclib/api_binding.h"

namespace proclib {

namespace {

// Each wrapper describes its function by binding name, library and function name, and hands this
// with its arguments to through, mostly by way of integer_through. There the arguments are
// collected in order, the binding is made if need be, the call is done and written values are
// copied back. The parameter types of a wrapper steer the last step: a const Value& picks the
// hand_back that does nothing, a Value& the one that assigns. Bindings outlast the call, so
// wrappers can be called in any order.
void hand_back(const Value&, const Value&) {}
// Making a wrapper's Value& parameter const would still compile, but this overload would no longer
// be chosen and the caller would silently lose the output.
void hand_back(Value& variable, const Value& passed) {
    variable = passed;
}

// Binds f unless its name is bound, calls the binding with the arguments
// and writes what the function set into the caller's reference arguments.
template <class... A>
Value through(const ApiFunction& f, A&... arguments) {
    // The comma folds run from left to right, so args[i] belongs to the i-th argument both when
    // adding and when handing back.
    rt::Arguments args;
    (args.add(arguments), ...);
    // The result is not needed: false may just mean that the name was bound before, and without a
    // binding call_bound gives 0.
    bind_unless_bound(f);
    Value result = call_bound(f, args);
    // Unused when a wrapper has no arguments, as in IsThemeActive, because the fold below is then
    // empty.
    [[maybe_unused]] size_t i = 0;
    (hand_back(arguments, args[i++]), ...);
    return result;
}

// A is deduced with its const, so through still sees which arguments are references to write to.
template <class... A>
int integer_through(const ApiFunction& f, A&... arguments) {
    return integer_result(through(f, arguments...));
}

}  // namespace

// Nonzero means success. A 0 can come from the function or from a call that had no binding.
int DeleteFile(const Value& filename) {
    return integer_through({"DeleteFile", "kernel32", "DeleteFile"}, filename);
}

int PathFileExistsA(const Value& path) {
    return integer_through({"PathFileExistsA", "shlwapi", "PathFileExistsA"}, path);
}

int InternetCheckConnection(const Value& url, const Value& flags, const Value& reserved) {
    return integer_through({"InternetCheckConnection", "wininet", "InternetCheckConnection"}, url,
                           flags, reserved);
}

// prevproc is the window procedure that SetWindowLong returned when it was replaced; messages the
// new procedure does not handle go on to it.
int CallWindowProc(const Value& prevproc, const Value& hwnd, const Value& msg, const Value& wparam,
                   const Value& lparam) {
    return integer_through({"CallWindowProc", "user32", "CallWindowProc"}, prevproc, hwnd, msg,
                           wparam, lparam);
}

int DestroyWindow(const Value& hwnd) {
    return integer_through({"DestroyWindow", "user32", "DestroyWindow"}, hwnd);
}

// This wrapper and the next two reach the same system function under three binding names, so
// releasing one leaves the others bound.
int _ShowWindow(const Value& hwnd, const Value& cmdshow) {
    return integer_through({"_ShowWindow", "user32", "ShowWindow"}, hwnd, cmdshow);
}

// The result tells whether the window was visible before, not whether the call succeeded.
int SHOWWINDOW(const Value& hwnd, const Value& cmdshow) {
    return integer_through({"SHOWWINDOW", "user32", "ShowWindow"}, hwnd, cmdshow);
}

int ShowWindowAPI(const Value& hwnd, const Value& cmdshow) {
    return integer_through({"ShowWindowAPI", "user32", "ShowWindow"}, hwnd, cmdshow);
}

int GetWindow(const Value& hwnd, const Value& relation) {
    return integer_through({"GetWindow", "user32", "GetWindow"}, hwnd, relation);
}

// 0 can be the stored value as well as a failure.
int GetWindowLong(const Value& hwnd, const Value& index) {
    return integer_through({"GetWindowLong", "user32", "GetWindowLong"}, hwnd, index);
}

// Returns the previous value, which the caller must keep if it wants to restore it later.
int SetWindowLong(const Value& hwnd, const Value& index, const Value& newvalue) {
    return integer_through({"SetWindowLong", "user32", "SetWindowLong"}, hwnd, index, newvalue);
}

int IsThemeActive() {
    return integer_through({"IsThemeActive", "uxtheme", "IsThemeActive"});
}

// bufferlength must not exceed the room in buffer, as the function writes up to that many
// characters.
int StrFormatByteSize(const Value& size, Value& buffer, const Value& bufferlength) {
    return integer_through({"StrFormatByteSize", "shlwapi", "StrFormatByteSize"}, size, buffer,
                           bufferlength);
}

// x and y count from the corner of the client area of hwnd, not of the screen.
int ChildWindowFromPoint(const Value& hwnd, const Value& x, const Value& y) {
    return integer_through({"ChildWindowFromPoint", "user32", "ChildWindowFromPoint"}, hwnd, x, y);
}

// The arguments keep the system function's order. The result is the new window's handle, or 0 on
// failure; DestroyWindow ends its life.
int CreateWindowEx(const Value& exstyle, const Value& classname, const Value& windowname,
                   const Value& style, const Value& x, const Value& y, const Value& width,
                   const Value& height, const Value& parent, const Value& menu,
                   const Value& instance, const Value& param) {
    return integer_through({"CreateWindowEx", "user32", "CreateWindowEx"}, exstyle, classname,
                           windowname, style, x, y, width, height, parent, menu, instance, param);
}

// rect receives four 32-bit integers as raw bytes; left and top are 0, so right and bottom are the
// width and height.
int GetClientRect(const Value& hwnd, Value& rect) {
    return integer_through({"GetClientRect", "user32", "GetClientRect"}, hwnd, rect);
}

// date is a reference because the system takes a pointer to a date structure, though it only reads
// it.
int GetDateFormat(const Value& locale, const Value& flags, Value& date, const Value& format,
                  Value& buffer, const Value& bufferlength) {
    return integer_through({"GetDateFormat", "kernel32", "GetDateFormat"}, locale, flags, date,
                           format, buffer, bufferlength);
}

// Each device context obtained here must go back through ReleaseDC with the same hwnd.
int GetDC(const Value& hwnd) {
    return integer_through({"GetDC", "user32", "GetDC"}, hwnd);
}

// With a bufferlength of 0 nothing is written and the result is the size needed.
int GetLocaleInfo(const Value& locale, const Value& lctype, Value& buffer,
                  const Value& bufferlength) {
    return integer_through({"GetLocaleInfo", "kernel32", "GetLocaleInfo"}, locale, lctype, buffer,
                           bufferlength);
}

int GetParent(const Value& hwnd) {
    return integer_through({"GetParent", "user32", "GetParent"}, hwnd);
}

// 0 is also the colour black, so it does not prove a failure.
int GetSysColor(const Value& index) {
    return integer_through({"GetSysColor", "user32", "GetSysColor"}, index);
}

// Measures with the font currently selected in hdc, so SelectObject has to come first. size
// receives width and height as two 32-bit integers.
int GetTextExtentPoint32(const Value& hdc, const Value& text, const Value& length, Value& size) {
    return integer_through({"GetTextExtentPoint32", "gdi32", "GetTextExtentPoint32"}, hdc, text,
                           length, size);
}

int IsWindow(const Value& hwnd) {
    return integer_through({"IsWindow", "user32", "IsWindow"}, hwnd);
}

// Only one window can be locked at a time; an hwnd of 0 unlocks it.
int LockWindowUpdate(const Value& hwnd) {
    return integer_through({"LockWindowUpdate", "user32", "LockWindowUpdate"}, hwnd);
}

int RealGetWindowClass(const Value& hwnd, Value& classname, const Value& bufferlength) {
    return integer_through({"RealGetWindowClass", "user32", "RealGetWindowClass"}, hwnd, classname,
                           bufferlength);
}

int ReleaseDC(const Value& hwnd, const Value& hdc) {
    return integer_through({"ReleaseDC", "user32", "ReleaseDC"}, hwnd, hdc);
}

// Returns the object selected before, which should be selected again before the context is
// released.
int SelectObject(const Value& hdc, const Value& object) {
    return integer_through({"SelectObject", "gdi32", "SelectObject"}, hdc, object);
}

int SendMessageA(const Value& hwnd, const Value& msg, const Value& wparam, const Value& lparam) {
    return integer_through({"SendMessageA", "user32", "SendMessageA"}, hwnd, msg, wparam, lparam);
}

// Passes lparam by value, for messages that take a number there; SendMessageC binds the same
// function separately for those that write to it.
int SendMessageN(const Value& hwnd, const Value& msg, const Value& wparam, const Value& lparam) {
    return integer_through({"SendMessageN", "user32", "SendMessage"}, hwnd, msg, wparam, lparam);
}

int SendMessageC(const Value& hwnd, const Value& msg, const Value& wparam, Value& lparam) {
    return integer_through({"SendMessageC", "user32", "SendMessage"}, hwnd, msg, wparam, lparam);
}

int SetWindowPos(const Value& hwnd, const Value& insertafter, const Value& x, const Value& y,
                 const Value& width, const Value& height, const Value& flags) {
    return integer_through({"SetWindowPos", "user32", "SetWindowPos"}, hwnd, insertafter, x, y,
                           width, height, flags);
}

// Gives a status code where 0 is success, unlike the wrappers whose 0 means failure.
int SetWindowTheme(const Value& hwnd, const Value& appname, const Value& idlist) {
    return integer_through({"SetWindowTheme", "uxtheme", "SetWindowTheme"}, hwnd, appname, idlist);
}

int SetFileAttributes(const Value& filename, const Value& attributes) {
    return integer_through({"SetFileAttributes", "kernel32", "SetFileAttributes"}, filename,
                           attributes);
}

int GetFileAttributes(const Value& filename) {
    return integer_through({"GetFileAttributes", "kernel32", "GetFileAttributes"}, filename);
}

// Creates only the last folder of the path; its parents must exist.
int CreateDirectory(Value& path, const Value& security) {
    return integer_through({"CreateDirectory", "kernel32", "CreateDirectory"}, path, security);
}

// guid receives 16 raw bytes, which StringFromGUID2 turns into text; 0 is success.
int CoCreateGuid(Value& guid) {
    return integer_through({"CoCreateGuid", "ole32", "CoCreateGuid"}, guid);
}

// The text is written in UTF-16 and size counts characters: 39 with the closing null, so 78 bytes.
int StringFromGUID2(const Value& guid, Value& buffer, const Value& size) {
    return integer_through({"StringFromGUID2", "ole32", "StringFromGUID2"}, guid, buffer, size);
}

int UuidCreate(Value& uuid) {
    return integer_through({"UuidCreate", "rpcrt4", "UuidCreate"}, uuid);
}

// The three sizes come back as 64-bit integers in raw bytes.
int GetDiskFreeSpaceEx(Value& drive, Value& freetocaller, Value& total, Value& totalfree) {
    return integer_through({"GetDiskFreeSpaceEx", "kernel32", "GetDiskFreeSpaceEx"}, drive,
                           freetocaller, total, totalfree);
}

// The system function returns nothing, so through is called directly and its result dropped; the
// answer is in status.
void GlobalMemoryStatus(Value& status) {
    through({"GlobalMemoryStatus", "kernel32", "GlobalMemoryStatus"}, status);
}

void GetSystemInfo(Value& info) {
    through({"GetSystemInfo", "kernel32", "GetSystemInfo"}, info);
}

// A result above 32 means success; smaller ones are error codes.
int ShellExecute(const Value& hwnd, const Value& verb, const Value& file, const Value& parameters,
                 const Value& folder, const Value& showcmd) {
    return integer_through({"ShellExecute", "shell32", "ShellExecute"}, hwnd, verb, file,
                           parameters, folder, showcmd);
}

// size goes in as the room in buffer and comes back as the length without the closing null;
// GetUserName counts the null too.
int GetComputerName(Value& buffer, Value& size) {
    return integer_through({"GetComputerName", "kernel32", "GetComputerName"}, buffer, size);
}

int GetUserName(Value& buffer, Value& size) {
    return integer_through({"GetUserName", "advapi32", "GetUserName"}, buffer, size);
}

int GetComputerNameEx(const Value& format, Value& buffer, Value& size) {
    return integer_through({"GetComputerNameEx", "kernel32", "GetComputerNameEx"}, format, buffer,
                           size);
}

// format numbers a different list of name kinds than in GetComputerNameEx, so the values cannot be
// exchanged.
int GetComputerObjectName(const Value& format, Value& buffer, Value& size) {
    return integer_through({"GetComputerObjectName", "secur32", "GetComputerObjectName"}, format,
                           buffer, size);
}

// Later system calls can overwrite the code, so it has to be read right after the call it
// concerns.
int GetLastError() {
    return integer_through({"GetLastError", "kernel32", "GetLastError"});
}

// Blocks the calling thread, so its events wait meanwhile. The system function has no result, so
// the integer means nothing.
int Sleep(const Value& milliseconds) {
    return integer_through({"Sleep", "kernel32", "Sleep"}, milliseconds);
}

// flags decide whether sound is read as a file, an alias or a resource, and whether the call waits
// for its end.
int PlaySound(const Value& sound, const Value& module, const Value& flags) {
    return integer_through({"PlaySound", "winmm", "PlaySound"}, sound, module, flags);
}

}  // namespace proclib
