// The About box: a fixed dialog with a background picture, a frame, the version and OK.
#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QFrame;

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;

    QLabel* Image = nullptr;
    QFrame* Bevel = nullptr;
    QLabel* lblVersionText = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// The 489 by 300, 24 bits per pixel background picture of the About box.
QImage AboutBackgroundPicture();
