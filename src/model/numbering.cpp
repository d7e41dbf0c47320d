#include "numbering.h"

#include <QHash>

#include <utility>

namespace {

// Old id to new index, the first record in vector order with an old id
// winning; a record left out maps to -1.
class Renumbering
{
public:
    void add(qint16 oldId, int newIndex)
    {
        if (!map.contains(quint16(oldId)))
            map.insert(quint16(oldId), newIndex);
    }
    // The new index of the record that oldId names; -1 when it names none
    // or one left out.
    int find(qint16 oldId) const { return map.value(quint16(oldId), -1); }

private:
    QHash<quint16, int> map;
};

} // namespace

NumberingDrops numberAfresh(SurveySet *set, UnnamedReferences unnamed)
{
    const bool drop = unnamed == UnnamedReferences::Drop;
    NumberingDrops drops;

    Renumbering gsIds;
    for (int i = 0; i < set->gs.size(); ++i) {
        gsIds.add(set->gs[i].gsid, i);
        set->gs[i].gsid = qint16(i);
    }

    Renumbering psIds;
    QVector<define_Ps> ps;
    ps.reserve(set->ps.size());
    for (define_Ps p : qAsConst(set->ps)) {
        const int gs = gsIds.find(p.gsid);
        if (gs < 0) {
            ++drops.frequencies;
            if (drop) {
                psIds.add(p.psid, -1);
                continue;
            }
        }
        psIds.add(p.psid, ps.size());
        p.psid = qint16(ps.size());
        p.gsid = qint16(gs);
        ps.append(p);
    }
    set->ps = ps;

    Renumbering rxIds;
    for (int i = 0; i < set->rx.size(); ++i) {
        rxIds.add(set->rx[i].rxid, i);
        set->rx[i].rxid = qint16(i);
    }

    QVector<define_Data> data;
    data.reserve(set->data.size());
    for (define_Data d : qAsConst(set->data)) {
        const int psid = psIds.find(d.psid);
        const int rxid = rxIds.find(d.rxid);
        if (psid < 0 || rxid < 0) {
            ++drops.measurements;
            if (drop)
                continue;
        }
        d.did = qint16(data.size());
        d.psid = qint16(psid);
        d.rxid = qint16(rxid);
        data.append(std::move(d));
    }
    set->data = data;
    return drops;
}
