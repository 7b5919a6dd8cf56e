#include "framework/AccessibleWindow.h"

#include "framework/SystemLibrary.h"

#include <oleacc.h>

namespace {

template <typename Function> Function* Bind(const char* dll, const char* name) {
    HMODULE module = LoadSystemLibrary(dll);
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

// Bound at the first request of assistive software, not at start-up.
struct Libraries {
    decltype(::LresultFromObject)* lresultFromObject =
        Bind<decltype(::LresultFromObject)>("oleacc.dll", "LresultFromObject");
    decltype(::CreateStdAccessibleObject)* createStdAccessibleObject =
        Bind<decltype(::CreateStdAccessibleObject)>("oleacc.dll", "CreateStdAccessibleObject");
    decltype(::SysAllocStringLen)* sysAllocStringLen =
        Bind<decltype(::SysAllocStringLen)>("oleaut32.dll", "SysAllocStringLen");
    decltype(::CoInitialize)* coInitialize = Bind<decltype(::CoInitialize)>("ole32.dll", "CoInitialize");
};

const Libraries& Bound() {
    static const Libraries libraries;
    return libraries;
}

// Converted straight into the string handed out: a wide string of the runtime's own would link its
// whole wchar_t instantiation into every program.
BSTR AllocateText(const std::string& text) {
    const auto sysAllocStringLen = Bound().sysAllocStringLen;
    if (!sysAllocStringLen)
        return nullptr;
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), size, nullptr, 0);
    BSTR wide = sysAllocStringLen(nullptr, static_cast<UINT>(length > 0 ? length : 0));
    if (wide && length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), size, wide, length);
    return wide;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The window's facts over its default object. The object lives as long as its clients hold it;
// once the window is gone it answers that it has disconnected.
class AccessibleControl : public IAccessible, public IOleWindow {
  public:
    AccessibleControl(HWND window, AccessibleFactsOf factsOf, IAccessible* standard)
        : m_window(window), m_factsOf(factsOf), m_standard(standard) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *object = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&m_references));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0) {
            m_standard->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IOleWindow: which window the object stands for.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window)
            return E_POINTER;
        *window = m_window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch: no type information; clients call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: name, role and state of the control itself are its own.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child))
            return m_standard->get_accName(child, name);
        if (!name)
            return E_POINTER;
        if (!IsWindow(m_window))
            return RPC_E_DISCONNECTED;
        const AccessibleFacts facts = m_factsOf(m_window);
        *name = facts.name.empty() ? nullptr : AllocateText(facts.name);
        return *name ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child))
            return m_standard->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        if (!IsWindow(m_window))
            return RPC_E_DISCONNECTED;
        role->vt = VT_I4;
        role->lVal = m_factsOf(m_window).role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!IsSelf(child))
            return m_standard->get_accState(child, state);
        if (!state)
            return E_POINTER;
        if (!IsWindow(m_window))
            return RPC_E_DISCONNECTED;
        long flags = m_factsOf(m_window).state;
        if (!IsWindowVisible(m_window))
            flags |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(m_window))
            flags |= STATE_SYSTEM_UNAVAILABLE;
        else if (GetWindowLongA(m_window, GWL_STYLE) & WS_TABSTOP)
            flags |= STATE_SYSTEM_FOCUSABLE;
        // Asked on the window's own thread (the object lives in its apartment).
        if (GetFocus() == m_window)
            flags |= STATE_SYSTEM_FOCUSED;
        state->vt = VT_I4;
        state->lVal = flags;
        return S_OK;
    }

    // The rest is the default object's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return m_standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return m_standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return m_standard->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return m_standard->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return m_standard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return m_standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return m_standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    virtual ~AccessibleControl() = default;

    LONG m_references = 1;
    HWND m_window;
    AccessibleFactsOf m_factsOf;
    IAccessible* m_standard;
};

} // namespace

LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleFactsOf factsOf) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    const Libraries& bound = Bound();
    if (!bound.lresultFromObject || !bound.createStdAccessibleObject || !bound.coInitialize)
        return 0;
    // The object is handed over through COM, which the window's thread must have joined (in any
    // apartment).
    static thread_local const HRESULT joined = bound.coInitialize(nullptr);
    if (FAILED(joined) && joined != RPC_E_CHANGED_MODE)
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(bound.createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    auto* control = new AccessibleControl(window, factsOf, standard);
    const LRESULT result =
        bound.lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(control));
    control->Release(); // the result holds its own reference
    return result > 0 ? result : 0;
}
