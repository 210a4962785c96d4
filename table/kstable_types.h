#pragma once
// The table control's protocol: structures, message and notification numbers, flags and result
// codes. Numbers are fixed; structures keep their field order, with native pointers and
// pointer-sized message arguments. This header needs no Qt header, so plain code can use it.

#include <cstdint>

class QFont;
class QWidget;

using HWND = QWidget*;
using HINSTANCE = const void*;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// The host's notification function: (table, code, a, b, c) → answer; for the codes that allow it a
// nonzero answer refuses the action. Row values are int32 and column values int16, both widened;
// pointers are passed as they are.
using TABLECALLBACK = std::uint32_t (*)(HWND table, std::uint16_t code, std::uintptr_t a, std::uintptr_t b,
                                        std::uintptr_t c);

struct TABLECOLUMN {
    std::uint16_t type;      // TCT_…
    std::uint16_t alignment; // 1 centre, 2 right, anything else left
    std::uint16_t kind;      // TCK_…
    std::uint16_t width;     // characters in a configuration; pixels once the table holds it
    std::uint16_t visible;   // nonzero: shown
    std::uint16_t offset;    // first byte of the field in the record
    std::uint16_t size;      // bytes of the field
    char title[30];          // zero-terminated heading text
};

struct TABLECONFIG {
    std::uint16_t flags;        // TCF_…
    std::uint16_t flags2;       // TCF2_…
    std::uint32_t reserved;     // must be 0
    const QFont* font;          // font for all text; must not be null. The table keeps a copy
    std::int32_t dataSize;      // > 0; with TCF_VIRTUAL the record window holds dataSize / recordSize rows
    TABLECALLBACK callback;     // must not be null
    std::int32_t firstRow;      // TCF_VIRTUAL: the row made current after configuration
    std::int32_t maxRows;       // < 13107, or < 32767 with TCF_VIRTUAL
    std::int32_t initialRows;   // TCF_VIRTUAL: the rows the host offers
    std::uint16_t recordSize;   // bytes of one record; nonzero
    std::int16_t columnCount;   // 1 … 99
    const TABLECOLUMN* columns; // columnCount descriptors, copied at configuration
};

struct TABLECOLORS {
    std::uint16_t useBackground; // nonzero: `background` applies
    std::uint16_t useText;       // nonzero: `text` applies
    std::uint32_t background;    // 0x00BBGGRR
    std::uint32_t text;
};

// Argument of the record and cell messages.
struct TABLEPARAM {
    std::int16_t column;
    std::int32_t row;
    std::int32_t value; // target row (TM_MOVEREC), selection state, or an answer (low 16 bits)
    void* data;         // a record, a field or a TABLECOLORS block
};

// The cells of TN_CELLCHANGING and TN_CELLCHANGED (the new cell carries no flags).
struct TABLECELL {
    std::int16_t column;
    std::int32_t row;
    std::int16_t editChanged;
    std::int16_t rowChanged;
};

// WM_GETMINMAXINFO's record: sizes in pixels of the whole window with its frame.
struct POINT {
    std::int32_t x;
    std::int32_t y;
};
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Window messages the table handles besides its own range.
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_SETTEXT = 0x000C; // the editors: lParam a zero-terminated 8-bit text
inline constexpr UINT WM_CUT = 0x0300;     // the editors
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;

// WM_HSCROLL and WM_VSCROLL codes (low word of wParam; the high word carries the position for
// SB_THUMBPOSITION).
inline constexpr std::uint16_t SB_LINEUP = 0;
inline constexpr std::uint16_t SB_LINEDOWN = 1;
inline constexpr std::uint16_t SB_PAGEUP = 2;
inline constexpr std::uint16_t SB_PAGEDOWN = 3;
inline constexpr std::uint16_t SB_THUMBPOSITION = 4;
inline constexpr std::uint16_t SB_THUMBTRACK = 5;
inline constexpr std::uint16_t SB_BOTTOM = 6;
inline constexpr std::uint16_t SB_TOP = 7;

inline constexpr UINT TM_CONFIGURE = 0x040A;
inline constexpr UINT TM_GETCONFIG = 0x040B;
inline constexpr UINT TM_SETCURCELL = 0x040C;
inline constexpr UINT TM_GETCURCELL = 0x040D;
inline constexpr UINT TM_ADDREC = 0x040E;
inline constexpr UINT TM_INSERTREC = 0x040F;
inline constexpr UINT TM_DELETEREC = 0x0410;
inline constexpr UINT TM_DELETEALL = 0x0411;
inline constexpr UINT TM_MOVEREC = 0x0412;
inline constexpr UINT TM_SHOWCOL = 0x0413;
inline constexpr UINT TM_WRITEREC = 0x0414;
inline constexpr UINT TM_READREC = 0x0415;
inline constexpr UINT TM_GETRECCOUNT = 0x0416;
inline constexpr UINT TM_GETMAXRECS = 0x0417;
inline constexpr UINT TM_GETCACHEFIRST = 0x0418;
inline constexpr UINT TM_GETCACHECOUNT = 0x0419;
inline constexpr UINT TM_GETHSCROLLPOS = 0x041A;
inline constexpr UINT TM_GETVSCROLLPOS = 0x041B;
inline constexpr UINT TM_GETCOLDESC = 0x041C;
inline constexpr UINT TM_GETROWCHANGED = 0x041D;
inline constexpr UINT TM_GETCELLEDIT = 0x041E;
inline constexpr UINT TM_GETCELLLIST = 0x041F;
inline constexpr UINT TM_SETUSERDATA = 0x0420;
inline constexpr UINT TM_GETUSERDATA = 0x0421;
inline constexpr UINT TM_READCELL = 0x0422;
inline constexpr UINT TM_WRITECELL = 0x0423;
inline constexpr UINT TM_ISROWSELECTED = 0x0428;
inline constexpr UINT TM_ISCOLSELECTED = 0x0429;
inline constexpr UINT TM_GETROWSELCOUNT = 0x042A;
inline constexpr UINT TM_GETCOLSELCOUNT = 0x042B;
inline constexpr UINT TM_CLEARROWSEL = 0x042C;
inline constexpr UINT TM_CLEARCOLSEL = 0x042D;
inline constexpr UINT TM_GETROWSELLIST = 0x042E;
inline constexpr UINT TM_GETCOLSELLIST = 0x042F;
inline constexpr UINT TM_SETROWSELLIST = 0x0430;
inline constexpr UINT TM_SETCOLSELLIST = 0x0431;
inline constexpr UINT TM_SETROWSEL = 0x0432;
inline constexpr UINT TM_SETCOLSEL = 0x0433;
inline constexpr UINT TM_SETCOLORS = 0x0436;
inline constexpr UINT TM_GETCOLORS = 0x0437;
inline constexpr UINT TM_SETCOLCOLORS = 0x0438;
inline constexpr UINT TM_GETCOLCOLORS = 0x0439;
inline constexpr UINT TM_SETROWCOLORS = 0x043A;
inline constexpr UINT TM_GETROWCOLORS = 0x043B;
inline constexpr UINT TM_HASCOLSPLIT = 0x043E;
inline constexpr UINT TM_HASROWSPLIT = 0x043F;
inline constexpr UINT TM_SETCOLSPLIT = 0x0440;
inline constexpr UINT TM_GETCOLSPLIT = 0x0441;
inline constexpr UINT TM_SETROWSPLIT = 0x0442;
inline constexpr UINT TM_GETROWSPLIT = 0x0443;
inline constexpr UINT TM_INVALIDATECELL = 0x0446;
inline constexpr UINT TM_INVALIDATEROWS = 0x0447;
inline constexpr UINT TM_SETROWHEADING = 0x0448;
inline constexpr UINT TM_GETROWHEADING = 0x0449;
inline constexpr UINT TM_CANPASTE = 0x044A;
inline constexpr UINT FVM_GETINPUTCOUNT = 0x0478;
inline constexpr UINT FVM_GETINPUT = 0x0479;
inline constexpr UINT FVM_SETINPUT = 0x047A;
inline constexpr UINT FVM_GETFORMAT = 0x047B;
inline constexpr UINT FVM_SETFORMAT = 0x047C;
inline constexpr UINT TM_FIRST = 0x040A;
inline constexpr UINT TM_LAST = 0x047C;

// Notification codes of TABLECALLBACK.
inline constexpr std::uint16_t TN_ADDNEWROW = 1;
inline constexpr std::uint16_t TN_CELLEDITED = 2;
inline constexpr std::uint16_t TN_CELLCHANGING = 10;
inline constexpr std::uint16_t TN_CELLCHANGED = 11;
inline constexpr std::uint16_t TN_VSCROLLING = 12;
inline constexpr std::uint16_t TN_VSCROLLED = 13;
inline constexpr std::uint16_t TN_HSCROLLING = 14;
inline constexpr std::uint16_t TN_HSCROLLED = 15;
inline constexpr std::uint16_t TN_FETCHREC = 20;
inline constexpr std::uint16_t TN_DESTROY = 21;
inline constexpr std::uint16_t TN_FORMATCELL = 30;
inline constexpr std::uint16_t TN_PARSECELL = 31;
inline constexpr std::uint16_t TN_DBLCLK = 40;
inline constexpr std::uint16_t TN_BUTTONCLICK = 41;
inline constexpr std::uint16_t TN_MOUSEDOWN = 42;
inline constexpr std::uint16_t TN_MOUSEUP = 43;
inline constexpr std::uint16_t TN_COPYING = 50;
inline constexpr std::uint16_t TN_COPIED = 51;
inline constexpr std::uint16_t TN_CANPASTE = 52;
inline constexpr std::uint16_t TN_PASTED = 53;

// TABLECONFIG flags.
inline constexpr std::uint16_t TCF_EDITABLE = 0x0001;
inline constexpr std::uint16_t TCF_VIRTUAL = 0x0002;
inline constexpr std::uint16_t TCF_CURSORFOLLOWSSCROLL = 0x0004;
inline constexpr std::uint16_t TCF_SIZEBOX = 0x0008;
inline constexpr std::uint16_t TCF_CELLCURSOR = 0x0010;
inline constexpr std::uint16_t TCF_NOCELLBARS = 0x0020;
inline constexpr std::uint16_t TCF_NOCURSOR = 0x0040;
inline constexpr std::uint16_t TCF_NOHGRID = 0x0080;
inline constexpr std::uint16_t TCF_NOVGRID = 0x0100;
inline constexpr std::uint16_t TCF_LIMITTRACKSIZE = 0x1000;
inline constexpr std::uint16_t TCF_COLUMNSCROLL = 0x2000;
inline constexpr std::uint16_t TCF_NOCOLRESIZE = 0x4000;
// TABLECONFIG flags2.
inline constexpr std::uint16_t TCF2_ROWSELECT = 0x0001;
inline constexpr std::uint16_t TCF2_MULTICOLSELECT = 0x0002;
inline constexpr std::uint16_t TCF2_COLSELECT = 0x0004;
inline constexpr std::uint16_t TCF2_ROWHEADING = 0x0008;
inline constexpr std::uint16_t TCF2_COLSPLITBOX = 0x1000;
inline constexpr std::uint16_t TCF2_ROWSPLITBOX = 0x2000;

// Column types.
inline constexpr std::uint16_t TCT_TEXT = 1;
inline constexpr std::uint16_t TCT_COMBOTEXT = 2;
inline constexpr std::uint16_t TCT_LISTTEXT = 3;
inline constexpr std::uint16_t TCT_DATE = 4;
inline constexpr std::uint16_t TCT_TIME = 5;
inline constexpr std::uint16_t TCT_DATETIME = 6;
inline constexpr std::uint16_t TCT_CUSTOM = 7;
inline constexpr std::uint16_t TCT_ROWINDEX = 8;  // row heading only: row number from 0
inline constexpr std::uint16_t TCT_ROWNUMBER = 9; // row heading only: row number from 1
inline constexpr std::uint16_t TCT_BITMAP = 10;
inline constexpr std::uint16_t TCT_INT = 11;
inline constexpr std::uint16_t TCT_LONG = 12;
inline constexpr std::uint16_t TCT_UINT = 13;
inline constexpr std::uint16_t TCT_ULONG = 14;
inline constexpr std::uint16_t TCT_RADIO = 16;
inline constexpr std::uint16_t TCT_RADIOTOGGLE = 17;
inline constexpr std::uint16_t TCT_CHECK = 32;
inline constexpr std::uint16_t TCT_CHECKTOGGLE = 33;
// Column control kinds.
inline constexpr std::uint16_t TCK_DISPLAY = 1;
inline constexpr std::uint16_t TCK_EDIT = 2;
inline constexpr std::uint16_t TCK_VALIDATE = 3;

// Result codes of the table messages.
inline constexpr LRESULT TR_DONE = 0;
inline constexpr LRESULT TR_STOREFAILED = 1;   // the record store or memory failed
inline constexpr LRESULT TR_REFUSED = 3;       // refused by the callback, or not a configured table
inline constexpr LRESULT TR_INVALID = 4;       // bad column, row, pointer or state
inline constexpr LRESULT TR_FULL = 5;          // rows = maximum rows, or row beyond the end
inline constexpr LRESULT TR_ROWRANGE = 6;      // row out of range (delete, move)
inline constexpr LRESULT TR_NOTHELD = 7;       // row not in the record window (TCF_VIRTUAL)
inline constexpr LRESULT TR_CLIPBOARDSIZE = 9; // the clipboard block would reach 64 KB

// Child window ids (objectName of the child widgets).
inline constexpr int TID_VSCROLL = 100; // vertical bar of the upper (or only) pane
inline constexpr int TID_HSCROLL = 101; // horizontal bar of the left (or only) pane
inline constexpr int TID_SIZEBOX = 102;
inline constexpr int TID_VSCROLLLOWER = 103;
inline constexpr int TID_HSCROLLRIGHT = 104;
inline constexpr int TID_EDITOR = 200;   // + column
inline constexpr int TID_DROPLIST = 300; // + column
