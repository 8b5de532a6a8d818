#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace trv {

// The strip under the message panel that shows a running load or sync: what
// runs, how far the download is, and a Cancel button. Hidden while idle.
class TransferStatus : public QWidget {
    Q_OBJECT
public:
    explicit TransferStatus(QWidget* parent = nullptr);

    void begin(const QString& what);
    // 0 to 100, or below 0 for a moving bar (no total known).
    void setProgress(int percent);
    void end();

    QProgressBar* progressBar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }

Q_SIGNALS:
    void cancelRequested();

private:
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

} // namespace trv
