// One data set: the five record vectors in the order every reader and writer
// passes them (transmitters, frequencies, receivers, data types, measurements).
#pragma once

#include "model/records.h"

#include <QVector>

struct SurveySet {
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
};
