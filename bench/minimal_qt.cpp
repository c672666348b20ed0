// The yardstick for the start-up measurement: the least a Qt 6 Widgets program needs to show
// a 600 x 400 window with a menu bar.

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal Qt"));
    window.setFixedSize(600, 400);
    for (const char* title : {"&Datei", "&Bearbeiten", "&Hilfe"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("&Eins"));
        menu->addAction(QStringLiteral("&Zwei"));
    }
    window.menuBar()->addAction(QStringLiteral("&Ende"), &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
