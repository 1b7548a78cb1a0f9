#pragma once
#include <QPixmap>
#include <QWidget>

// The full-screen background behind the installer's dialogs: a blue gradient with a banner
// at the bottom right. The picture is drawn once; painting only copies it.
class CSetupBackgroundWnd : public QWidget {
    Q_OBJECT
public:
    // screenSize: the size to cover; empty means the primary screen.
    explicit CSetupBackgroundWnd(QSize screenSize = QSize());
    void CreateFullScreen();
    const QPixmap& Picture() const { return picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void DrawPicture();
    QSize screenSize;
    QPixmap picture;
};
