#pragma once

#include <QApplication>

#include <memory>

namespace quillon {

class IMessagePresenter;

/// The application object of every program and test with windows. It shows the foundation's messages, dispatches
/// shortcuts, runs the update handlers of actions, and catches what an event handler throws.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool Intercept(QWidget& receiver, QEvent& event);
    void Idle();

    std::unique_ptr<IMessagePresenter> m_presenter;
    IMessagePresenter* m_previousPresenter;
    bool m_actionsAreStale = true;
};

} // namespace quillon
