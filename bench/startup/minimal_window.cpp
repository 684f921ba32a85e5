// The smallest Qt program with a window: what start-up costs before the program does anything.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Minimal window"));
    w.resize(751, 415);
    w.show();
    return app.exec();
}
