#pragma once

// The Win32 operations the engine calls, implemented on SDL2.
// Types and constants are declared here; no platform header is used.
// Handles are opaque; every operation checks the handles it is given and
// fails as Win32 does (a zero or null result) when one is not live.

#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef int16_t SHORT;
typedef int BOOL;
typedef WORD ATOM;
typedef intptr_t LONG_PTR;
typedef uintptr_t UINT_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef const char* LPCSTR;
// Wide text is UTF-16 on Windows; here it is the platform's wchar_t (UTF-32),
// which the stand-in turns into the file system's UTF-8 bytes.
typedef wchar_t WCHAR;
typedef const WCHAR* LPCWSTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

struct HWND__;
struct HINSTANCE__;
struct HDC__;
struct HGLRC__;
struct HICON__;
struct HCURSOR__;
struct HBRUSH__;
struct HMENU__;
struct HANDLE__;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HDC__* HDC;
typedef HGLRC__* HGLRC;
typedef HICON__* HICON;
typedef HCURSOR__* HCURSOR;
typedef HBRUSH__* HBRUSH;
typedef HMENU__* HMENU;
typedef HANDLE__* HANDLE;
typedef void* HGDIOBJ;

// The calling conventions of callbacks and of system entry points; the
// platform's default here.
#define CALLBACK
#define WINAPI

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*PROC)(void);

inline WORD LOWORD(UINT_PTR value) { return static_cast<WORD>(value & 0xFFFF); }
inline WORD HIWORD(UINT_PTR value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
inline LPCSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(id)); }

// ---- Records ----

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

struct CREATESTRUCTA {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// The display-device form of the record; the printer fields that share its
// storage are not declared.
struct DEVMODEA {
    BYTE dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    POINT dmPosition;
    DWORD dmDisplayOrientation;
    DWORD dmDisplayFixedOutput;
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    BYTE dmFormName[32];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA keeps its Win32 size");

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "PIXELFORMATDESCRIPTOR keeps its Win32 size");

// ---- Constants ----

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;

// wParam of WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_RESTORE = 9;

constexpr int GWLP_USERDATA = -21;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr int BLACK_BRUSH = 4;

inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);

constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD CDS_FULLSCREEN = 0x00000004;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;
constexpr LONG DISP_CHANGE_BADPARAM = -5;

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;

constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;
constexpr int IDOK = 1;

constexpr DWORD MAX_PATH = 260;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;

// ---- Module and resources ----

// The handle of the executable for null; other module names are not known.
HINSTANCE GetModuleHandleA(LPCSTR moduleName);
// The executable's full path, for the null module. As in Win32, a path that
// does not fit is cut to size - 1 characters and the result is size; 0 when
// the path cannot be had.
DWORD GetModuleFileNameW(HINSTANCE module, WCHAR* path, DWORD size);
// Stock icons and cursors only (null instance); the stand-in has no resources.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);

// ---- Window classes and windows ----

// 0 while a class of that name (compared without case) exists, or when the
// record is not complete.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// Fails while windows of the class exist or when the instance differs.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// Before it returns, the class's window procedure receives WM_GETMINMAXINFO,
// WM_NCCREATE (lParam: CREATESTRUCTA with the creation parameter), WM_CREATE,
// WM_SIZE and WM_MOVE. A WS_POPUP window that covers the display after a
// successful ChangeDisplaySettingsA is fullscreen in that mode; other windows
// get the client area that the outer size leaves inside the frame of their
// style (see AdjustWindowRect). Null when no window can be made; an exception
// from the window procedure reaches the caller and leaves no window behind.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter);
// Sends WM_DESTROY and WM_NCDESTROY, then removes the window and every
// message still queued for it.
BOOL DestroyWindow(HWND window);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The per-window user slot (GWLP_USERDATA) holds a whole pointer, as on
// 64-bit Windows. 0 until set.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND window, int index);

// Turns the client rectangle into the outer rectangle for the style. The
// stand-in uses fixed frame metrics (caption 23, fixed frame 3, sizing frame
// 4, thin border 1 pixels) and draws no menu bar, so hasMenu adds nothing.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu);

// SW_HIDE, SW_SHOW, SW_SHOWNORMAL, SW_SHOWMINNOACTIVE or SW_RESTORE; sends
// WM_SHOWWINDOW when the visibility changes. SW_SHOWMINNOACTIVE minimises
// the window, SW_SHOWNORMAL and SW_RESTORE restore a minimised one, each
// with a WM_SIZE; a window manager shows it so, if there is one. Returns
// whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// Whether the window was last minimised rather than restored or shown.
BOOL IsIconic(HWND window);
// Raises the window and makes it the foreground window. When none of the
// program's windows was in front, WM_ACTIVATEAPP (TRUE) is sent to it.
BOOL SetForegroundWindow(HWND window);
// The window in front: the one last made so, or the one SDL last reported
// the input focus for; null while the focus is in another program.
// WM_ACTIVATEAPP is posted to a window when the focus leaves it while it is
// in front (FALSE), and when the focus comes to it while none of the
// program's windows is in front (TRUE).
HWND GetForegroundWindow();
// Gives the window the keyboard focus: WM_KILLFOCUS to the window that had
// it, WM_SETFOCUS to the new one. Returns the window that had it.
HWND SetFocus(HWND window);
// Sends WM_SETTEXT; the default handling sets the title.
BOOL SetWindowTextA(HWND window, LPCSTR text);
// Outer position and size; sends WM_SIZE and WM_MOVE with the client area
// the window has afterwards.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Display counter as in Win32: the cursor shows while it is 0 or more.
int ShowCursor(BOOL show);

// ---- Display ----

// Null with no flags gives the display back its own mode: a fullscreen
// window still open leaves fullscreen, and windows made afterwards are not
// fullscreen. Otherwise width, height and bits per pixel must match a mode
// in the display's own list exactly; bits per pixel are compared as bytes per pixel, the way the
// mode is stored. The mode is applied to the popup windows that then cover
// the display, those open and those made afterwards, and is undone when
// they go or the process ends.
// Fails with no display, with a mode the display lacks, or without a record.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// BLACK_BRUSH only: a handle a window class can name as its background.
// The stand-in paints no background; a window shows what OpenGL drew.
HGDIOBJ GetStockObject(int object);

// ---- Messages ----

// Turns pending SDL events into messages, then takes the first queued
// message for the window (null: any message of the thread, including
// WM_QUIT) whose number lies in the range (0, 0: every number).
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Queues WM_CHAR right after a WM_KEYDOWN of a key that types a character.
BOOL TranslateMessage(const MSG* message);
// Calls the window procedure of the message's window.
LRESULT DispatchMessageA(const MSG* message);
// WM_QUIT with the code waits in the thread's queue until it is taken.
void PostQuitMessage(int exitCode);

// ---- Keyboard ----

// 0x8000 while the key is down, | 1 when it was pressed since the previous
// query. Takes new key events from the system first, so it sees presses
// even when nobody pumps messages.
SHORT GetAsyncKeyState(int virtualKey);

// ---- Device context and OpenGL ----

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC deviceContext);
// The stand-in offers one pixel format, number 1: RGBA with 24 colour bits
// in 32-bit pixels, 24 depth bits, no stencil, double-buffered. It is the
// closest format for every descriptor.
int ChoosePixelFormat(HDC deviceContext, const PIXELFORMATDESCRIPTOR* descriptor);
BOOL SetPixelFormat(HDC deviceContext, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// A compatibility-profile OpenGL context; it is not made current.
HGLRC wglCreateContext(HDC deviceContext);
// Two nulls (or a null context) leave no context current on the thread.
BOOL wglMakeCurrent(HDC deviceContext, HGLRC renderContext);
BOOL wglDeleteContext(HGLRC renderContext);
// The context current on this thread, or null.
HGLRC wglGetCurrentContext();
// Shows the back buffer; the window's context must be current.
BOOL SwapBuffers(HDC deviceContext);

// The address of an OpenGL entry point of the current context, or null when
// no context is current or the entry point does not exist.
PROC wglGetProcAddress(const char* name);

// wglGetProcAddress also gives the one WGL extension the stand-in offers,
// WGL_EXT_swap_control: "wglGetExtensionsStringEXT" names it, and
// "wglSwapIntervalEXT" sets SDL's swap interval of the current context
// (FALSE where the system's GL cannot set it).

// ---- Files ----

// Paths are the file system's UTF-8 bytes. A byte that is not part of
// UTF-8 text becomes a character of its own (U+DC80 to U+DCFF) and is
// written back as the same byte, so that any path comes through whole.

// INVALID_FILE_ATTRIBUTES for a path that does not exist.
DWORD GetFileAttributesW(LPCWSTR path);
BOOL SetCurrentDirectoryW(LPCWSTR path);
// As in Win32: the length without the terminating zero when the path fits
// in size characters, otherwise the size needed with it; 0 on failure.
DWORD GetCurrentDirectoryW(DWORD size, WCHAR* path);

// ---- Dialog ----

// Writes the caption and the text to stderr, then shows them in a message
// box (one OK button) and waits until it is dismissed: IDOK. SDL's box
// takes no placement, so MB_SETFOREGROUND and MB_TOPMOST change nothing.
// With DEMO_NO_DIALOG=1 in the environment no box is shown and it returns
// IDOK at once; with no display no box can be shown and it returns 0.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// The same box for wide text, which MessageBoxA is given as UTF-8.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// ---- Faults ----

constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;

struct EXCEPTION_RECORD {
    DWORD ExceptionCode;
    DWORD ExceptionFlags;
    EXCEPTION_RECORD* ExceptionRecord;
    void* ExceptionAddress;
    DWORD NumberParameters;
    UINT_PTR ExceptionInformation[15];
};

// The processor's state is not given here: ContextRecord is null.
struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord;
    void* ContextRecord;
};

typedef LONG(WINAPI* LPTOP_LEVEL_EXCEPTION_FILTER)(EXCEPTION_POINTERS* exception);

// The filter runs on the thread that faulted, for the signals that are the
// processor's faults: SIGSEGV and SIGBUS as an access violation, SIGILL as
// an illegal instruction, SIGFPE as a division by zero or an invalid
// floating-point operation, with the faulting instruction's address. When it
// returns, the fault ends the process as it would have without a filter.
// Returns the filter set before (null: none).
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// The process itself; TerminateProcess ends it at once with the status, as
// _exit does: no exit handlers, no destructors.
HANDLE GetCurrentProcess();
BOOL TerminateProcess(HANDLE process, UINT exitCode);

// ---- Time ----

// Suspends the calling thread for about the given milliseconds.
void Sleep(DWORD milliseconds);

// Milliseconds of a monotonic clock, as an unsigned 32-bit count that wraps.
DWORD timeGetTime();

typedef UINT MMRESULT;
constexpr MMRESULT TIMERR_NOERROR = 0;

// The timer resolution the calling program asks for, and gives back. Sleep
// and timeGetTime are as fine as a millisecond here whatever is asked.
MMRESULT timeBeginPeriod(UINT milliseconds);
MMRESULT timeEndPeriod(UINT milliseconds);
