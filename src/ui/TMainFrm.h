#pragma once

#include <QMainWindow>
#include <exception>
#include <memory>

namespace Ui {
class TMainFrm;
}

namespace trv {

class Store;

// The program's one main window. Its handlers stay thin: the work lives in
// the libraries under src/.
class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;

    // The store connection the window owns (the working store or a backup).
    Store& MainAdoConnect() { return *store_; }

    // The application's exception handler once the window has been shown:
    // the failed command stops where it failed and nothing is shown.
    void SysErr(QObject* sender, const std::exception& error);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();

    std::unique_ptr<Ui::TMainFrm> ui_;
    Store* store_ = nullptr; // child QObject
    bool shown_ = false;
};

} // namespace trv
