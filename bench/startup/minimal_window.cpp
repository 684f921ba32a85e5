// The smallest Qt program with a window and one line of text: what start-up costs before a
// program does anything of its own (text makes Qt read the font configuration, as any window
// with a caption or a label does).

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Minimal window"));
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("Minimal window")));
    w.resize(751, 415);
    w.show();
    return app.exec();
}
