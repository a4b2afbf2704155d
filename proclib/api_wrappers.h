// The library's wrappers of system functions, one per function or calling
// form. Each binds its function under its own name on its first call and
// passes its arguments on; once bound, a call by that name reaches the
// function directly, whoever made the binding. A released binding is made
// again by the next call.
//
// Arguments are integers or texts as the language passes them; a Value&
// is passed on by reference, so the caller's variable receives what the
// function writes (a buffer, a size). The result is the function's own.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

using rt::Value;

int DeleteFile(const Value& filename);
int PathFileExistsA(const Value& path);
int InternetCheckConnection(const Value& url, const Value& flags, const Value& reserved);
int CallWindowProc(const Value& prevproc, const Value& hwnd, const Value& msg, const Value& wparam,
                   const Value& lparam);
int DestroyWindow(const Value& hwnd);
int _ShowWindow(const Value& hwnd, const Value& cmdshow);
int SHOWWINDOW(const Value& hwnd, const Value& cmdshow);
int ShowWindowAPI(const Value& hwnd, const Value& cmdshow);
int GetWindow(const Value& hwnd, const Value& relation);
int GetWindowLong(const Value& hwnd, const Value& index);
int SetWindowLong(const Value& hwnd, const Value& index, const Value& newvalue);
int IsThemeActive();
int StrFormatByteSize(const Value& size, Value& buffer, const Value& bufferlength);
int ChildWindowFromPoint(const Value& hwnd, const Value& x, const Value& y);
int CreateWindowEx(const Value& exstyle, const Value& classname, const Value& windowname,
                   const Value& style, const Value& x, const Value& y, const Value& width,
                   const Value& height, const Value& parent, const Value& menu,
                   const Value& instance, const Value& param);
int GetClientRect(const Value& hwnd, Value& rect);
int GetDateFormat(const Value& locale, const Value& flags, Value& date, const Value& format,
                  Value& buffer, const Value& bufferlength);
int GetDC(const Value& hwnd);
int GetLocaleInfo(const Value& locale, const Value& lctype, Value& buffer,
                  const Value& bufferlength);
int GetParent(const Value& hwnd);
int GetSysColor(const Value& index);
int GetTextExtentPoint32(const Value& hdc, const Value& text, const Value& length, Value& size);
int IsWindow(const Value& hwnd);
int LockWindowUpdate(const Value& hwnd);
int RealGetWindowClass(const Value& hwnd, Value& classname, const Value& bufferlength);
int ReleaseDC(const Value& hwnd, const Value& hdc);
int SelectObject(const Value& hdc, const Value& object);
int SendMessageA(const Value& hwnd, const Value& msg, const Value& wparam, const Value& lparam);
int SendMessageN(const Value& hwnd, const Value& msg, const Value& wparam, const Value& lparam);
int SendMessageC(const Value& hwnd, const Value& msg, const Value& wparam, Value& lparam);
int SetWindowPos(const Value& hwnd, const Value& insertafter, const Value& x, const Value& y,
                 const Value& width, const Value& height, const Value& flags);
int SetWindowTheme(const Value& hwnd, const Value& appname, const Value& idlist);
int SetFileAttributes(const Value& filename, const Value& attributes);
int GetFileAttributes(const Value& filename);
int CreateDirectory(Value& path, const Value& security);
int CoCreateGuid(Value& guid);
int StringFromGUID2(const Value& guid, Value& buffer, const Value& size);
int UuidCreate(Value& uuid);
int GetDiskFreeSpaceEx(Value& drive, Value& freetocaller, Value& total, Value& totalfree);
void GlobalMemoryStatus(Value& status);
void GetSystemInfo(Value& info);
int ShellExecute(const Value& hwnd, const Value& verb, const Value& file, const Value& parameters,
                 const Value& folder, const Value& showcmd);
int GetComputerName(Value& buffer, Value& size);
int GetUserName(Value& buffer, Value& size);
int GetComputerNameEx(const Value& format, Value& buffer, Value& size);
int GetComputerObjectName(const Value& format, Value& buffer, Value& size);
int GetLastError();
int Sleep(const Value& milliseconds);
int PlaySound(const Value& sound, const Value& module, const Value& flags);

}  // namespace proclib
