// What a screen reader on Windows reaches in a window: every element of the UI Automation tree
// under the window whose title is the first argument (or, with none, the foreground window), the
// window's own included, in the tree's order. Prints one line per element: its control type's
// name (or id), a tab, its name (its line ends written as \n). Ends with 0 once the whole tree is
// printed, 1 when there is no such window or UI Automation answers nothing, and 3 when the walk has
// not ended within 60 s (a client that waits for ever on an element must not hold up the run). Used
// by tools/windows/test.sh; not a CTest test.
//   uia_tree [TITLE]
// (Wine 10.0 has no tree walker, IUIAutomationTreeWalker::GetFirstChildElement answering
// E_NOTIMPL; a search of the whole subtree works there as on Windows.)
#include <windows.h>

#include <oleauto.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(BSTR text) {
    const int length = text != nullptr ? static_cast<int>(SysStringLen(text)) : 0;
    if (length == 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    // One element a line: a name's own line ends are written as \n.
    std::string out;
    for (const char c : bytes) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

const char* typeName(CONTROLTYPEID type) {
    switch (type) {
        case UIA_ButtonControlTypeId:
            return "button";
        case UIA_CheckBoxControlTypeId:
            return "check box";
        case UIA_EditControlTypeId:
            return "edit";
        case UIA_GroupControlTypeId:
            return "group";
        case UIA_ListControlTypeId:
            return "list";
        case UIA_ListItemControlTypeId:
            return "list item";
        case UIA_MenuControlTypeId:
            return "menu";
        case UIA_MenuBarControlTypeId:
            return "menu bar";
        case UIA_MenuItemControlTypeId:
            return "menu item";
        case UIA_PaneControlTypeId:
            return "pane";
        case UIA_RadioButtonControlTypeId:
            return "radio button";
        case UIA_ScrollBarControlTypeId:
            return "scroll bar";
        case UIA_TextControlTypeId:
            return "text";
        case UIA_TitleBarControlTypeId:
            return "title bar";
        case UIA_ImageControlTypeId:
            return "image";
        case UIA_WindowControlTypeId:
            return "window";
        default:
            return nullptr;
    }
}

DWORD WINAPI watchdog(void*) {
    Sleep(60000);
    std::fflush(stdout);
    std::fputs("uia_tree: the walk did not end within 60 s\n", stderr);
    ExitProcess(3);
}

int fail(const char* what, HRESULT result) {
    std::fprintf(stderr, "uia_tree: %s (0x%08lx)\n", what, static_cast<unsigned long>(result));
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    HWND window = argc > 1 ? FindWindowW(nullptr, argv[1]) : GetForegroundWindow();
    if (window == nullptr) {
        std::fputs("uia_tree: no such window\n", stderr);
        return 1;
    }
    CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation* automation = nullptr;
    HRESULT result = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IUIAutomation, reinterpret_cast<void**>(&automation));
    if (FAILED(result)) {
        return fail("no UI Automation", result);
    }
    IUIAutomationElement* top = nullptr;
    result = automation->ElementFromHandle(window, &top);
    if (FAILED(result) || top == nullptr) {
        return fail("no element for the window", result);
    }
    IUIAutomationCondition* all = nullptr;
    IUIAutomationElementArray* found = nullptr;
    automation->CreateTrueCondition(&all);
    result = top->FindAll(TreeScope_Subtree, all, &found);
    if (FAILED(result) || found == nullptr) {
        return fail("no search of the window's tree", result);
    }
    int count = 0;
    found->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement* element = nullptr;
        if (FAILED(found->GetElement(i, &element)) || element == nullptr) {
            continue;
        }
        CONTROLTYPEID type = 0;
        element->get_CurrentControlType(&type);
        BSTR name = nullptr;
        element->get_CurrentName(&name);
        const char* known = typeName(type);
        if (known != nullptr) {
            std::printf("%s\t%s\n", known, utf8(name).c_str());
        } else {
            std::printf("%ld\t%s\n", static_cast<long>(type), utf8(name).c_str());
        }
        SysFreeString(name);
        element->Release();
    }
    std::fflush(stdout);
    found->Release();
    all->Release();
    top->Release();
    automation->Release();
    ExitProcess(0);
}
