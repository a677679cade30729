#pragma once
// A window that loads itself when it is first shown: Load runs once, at the first showing, and never
// again however often the window is hidden and shown. By default it runs before Qt places the window,
// so a dialog is centred at the size its loaded captions and contents give it; a window that is to be
// placed at its built size and loaded after says LoadAt::AfterPlacing.

#include <QShowEvent>

namespace Forms {

enum class LoadAt { BeforePlacing, AfterPlacing };

template <class Window, LoadAt at = LoadAt::BeforePlacing> class LoadedOnShow : public Window {
public:
    using Window::Window;

protected:
    // The first showing's work: the window's look (captions, fonts, colours) and its contents.
    virtual void Load() = 0;
    // Whether the window has been shown and loaded.
    bool Loaded() const { return loaded_; }

    void showEvent(QShowEvent* event) override {
        const bool first = !loaded_;
        if (first && at == LoadAt::BeforePlacing) {
            loaded_ = true;
            Load();
        }
        Window::showEvent(event);
        if (first && at == LoadAt::AfterPlacing) {
            loaded_ = true;
            Load();
        }
    }

private:
    bool loaded_ = false;
};

} // namespace Forms
