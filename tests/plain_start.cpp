// A plain Qt program that makes its application object and ends: what Qt writes while it starts
// a platform, for the start-up test to hold the program's own start against.
#include <QGuiApplication>

int main(int argc, char* argv[]) {
    const QGuiApplication app(argc, argv);
    return 0;
}
