#pragma once

#include "listemain.h"

// Rests the main window's modal hooks while a window that dims the main window itself is open;
// what was set before comes back when the scope ends, also when an exception passes.
class ModalHooksOff
{
public:
    explicit ModalHooksOff(TfrmListeMain &window)
        : m_window(window)
        , m_was(window.modalHooks())
    {
        window.setModalHooks(false);
    }
    ~ModalHooksOff() { m_window.setModalHooks(m_was); }
    ModalHooksOff(const ModalHooksOff &) = delete;
    ModalHooksOff &operator=(const ModalHooksOff &) = delete;

private:
    TfrmListeMain &m_window;
    const bool m_was;
};
