#pragma once

#include <QLabel>
#include <QString>

namespace trv {

// The status bar's notice: the last outcome a command told. A notice wider
// than the bar is cut at its end with "…" and shows whole as the notice's
// tooltip, so no notice is lost to a narrow window; the cut is made again
// whenever the bar's width changes.
class StatusNotice : public QLabel {
    Q_OBJECT
public:
    explicit StatusNotice(QWidget* parent = nullptr);

    void setNotice(const QString& text);
    const QString& notice() const { return notice_; }

    // Keeps to at most percent of the bar's width, for a standing hint that
    // must leave the room beside it to the notices of the commands.
    void keepToShareOf(QWidget* bar, int percent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QString notice_;
    QWidget* bar_ = nullptr;
    int percent_ = 100;
};

} // namespace trv
