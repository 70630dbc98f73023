#pragma once
// Taking the pictures: of the screen once every window shown has come up on
// it, or of one window as it draws itself.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "hilfen.h"

namespace dozo::fotos {

// The screen, once every window shown is on it.
inline void Foto(const QString& name) { BildschirmFoto(name); }

// One window as it draws itself, without the frame.
inline void Foto(QWidget* w, const QString& name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(qEnvironmentVariable("DOZO_FOTOORDNER") + "/" + name + ".png")) << name.toStdString();
}

}  // namespace dozo::fotos
