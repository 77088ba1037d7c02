// The Qt headers the windowed programs include most, parsed once per build.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
