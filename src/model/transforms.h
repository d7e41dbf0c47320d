// Whole-data-set coordinate operations of Finish: exchanging x and y,
// the centre of the receivers' bounding box, and rotation of transmitters
// and receivers about a centre (the results stay relative to that centre,
// which becomes the new origin). Angles in degrees.
#pragma once

#include "records.h"

#include <QVector>

void swapReceiverXY(QVector<define_Rx> *rxs);
void swapSourceXY(QVector<define_Gs> *gss);

// (min x + max x) / 2 and (min y + max y) / 2; (0, 0) for no receivers.
void receiverCentre(QVector<define_Rx> rxs, double *cx, double *cy);

// Positions rotated about (cx, cy) by angle; each azimuth (angle3) reduced by angle.
void rotateSources(QVector<define_Gs> *gss, double cx, double cy, double angle);
void rotateReceivers(QVector<define_Rx> *rxs, double cx, double cy, double angle);
