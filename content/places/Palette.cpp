/*
 * Maps each place to a fixed set of colours, frontages and numbers, handed out by reference. All
 * ten sets are built on the first call, whichever place is asked for, and live until the program
 * ends, so callers may keep the reference. Colours that several places share are constants at the
 * top, and a place that differs spells out its own value in the same position.
 */
#include <content/places/Palette.h>

namespace content::places {

using engine::Vec4;

namespace {
// Used by six places; town, industrial, seaside and old town have their own second colour.
const Vec4 kGreyPaving{0.62f, 0.61f, 0.58f, 1};
// Changing this recolours every place except the seaside, which has a lighter one.
const Vec4 kKerb{0.74f, 0.73f, 0.70f, 1};
// Shared by the suburbs and the village only; the other places write out their own first colour.
const Vec4 kGrass{0.36f, 0.55f, 0.28f, 1};
// The seaside and the hills replace this with their own.
const Vec4 kRock{0.47f, 0.45f, 0.43f, 1};
// The industrial, seaside and lakeside sets end with their own colour instead.
const Vec4 kSea{0.16f, 0.38f, 0.55f, 1};
} // namespace

// A new place needs both a set here and a case in the switch; with only the set, it would get the
// town's.
const Palette& paletteOf(Place place) {
    // The lists are positional, so their order must follow Palette's. Neighbouring values often
    // share a type: swapping the two frontages, or two colours, still compiles and just gives the
    // place the wrong look.
    static const Palette town{Vec4(0.42f, 0.52f, 0.32f, 1),
                              Vec4(0.66f, 0.60f, 0.52f, 1),
                              kKerb,
                              Frontage::Shops,
                              Frontage::Blocks,
                              0.95f,
                              2,
                              5,
                              Vec4(0.38f, 0.52f, 0.30f, 1),
                              kRock,
                              false,
                              kSea};
    static const Palette suburbs{kGrass,
                                 kGreyPaving,
                                 kKerb,
                                 Frontage::Houses,
                                 Frontage::Trees,
                                 0.8f,
                                 1,
                                 2,
                                 Vec4(0.36f, 0.56f, 0.30f, 1),
                                 kRock,
                                 false,
                                 kSea};
    // Both frontages are Sheds, so whichever of the two is picked, the place shows the same kind.
    static const Palette industrial{Vec4(0.45f, 0.45f, 0.38f, 1),
                                    Vec4(0.52f, 0.52f, 0.50f, 1),
                                    kKerb,
                                    Frontage::Sheds,
                                    Frontage::Sheds,
                                    0.85f,
                                    1,
                                    2,
                                    Vec4(0.44f, 0.48f, 0.34f, 1),
                                    kRock,
                                    false,
                                    Vec4(0.22f, 0.32f, 0.34f, 1)};
    // Not const, unlike most of the sets, because `palms` is assigned after the list.
    static Palette seaside{Vec4(0.80f, 0.74f, 0.55f, 1),
                           Vec4(0.78f, 0.72f, 0.62f, 1),
                           Vec4(0.90f, 0.90f, 0.88f, 1),
                           Frontage::Huts,
                           Frontage::Houses,
                           0.7f,
                           1,
                           3,
                           Vec4(0.82f, 0.76f, 0.56f, 1),
                           Vec4(0.56f, 0.52f, 0.46f, 1),
                           false,
                           Vec4(0.12f, 0.42f, 0.62f, 1)};
    // Runs on every call, not just the first, but writes the same value each time, so earlier
    // references see no change.
    seaside.palms = true;
    // One of three sets with the flag before the last colour true; the hills and the lakeside are
    // the others.
    static const Palette village{kGrass,
                                 kGreyPaving,
                                 kKerb,
                                 Frontage::Houses,
                                 Frontage::Farms,
                                 0.6f,
                                 1,
                                 2,
                                 Vec4(0.40f, 0.58f, 0.30f, 1),
                                 kRock,
                                 true,
                                 kSea};
    // Shares the town's first frontage and its 0.95, but pairs Shops with Houses and has 2 and 3
    // where the town has 2 and 5.
    static const Palette oldTown{Vec4(0.44f, 0.50f, 0.34f, 1),
                                 Vec4(0.58f, 0.50f, 0.42f, 1),
                                 kKerb,
                                 Frontage::Shops,
                                 Frontage::Houses,
                                 0.95f,
                                 2,
                                 3,
                                 Vec4(0.40f, 0.52f, 0.30f, 1),
                                 kRock,
                                 false,
                                 kSea};
    // Holds the highest numbers of the ten sets: 1.0, then 4 and 12. As with the industrial set,
    // both frontages are the same.
    static const Palette city{Vec4(0.40f, 0.48f, 0.34f, 1),
                              kGreyPaving,
                              kKerb,
                              Frontage::Blocks,
                              Frontage::Blocks,
                              1.0f,
                              4,
                              12,
                              Vec4(0.40f, 0.50f, 0.32f, 1),
                              kRock,
                              false,
                              kSea};
    static Palette hills{Vec4(0.34f, 0.50f, 0.26f, 1),
                         kGreyPaving,
                         kKerb,
                         Frontage::Trees,
                         Frontage::Houses,
                         0.5f,
                         1,
                         2,
                         Vec4(0.32f, 0.48f, 0.26f, 1),
                         Vec4(0.50f, 0.48f, 0.46f, 1),
                         true,
                         kSea};
    // `pines` is set apart from the list, as `palms` is for the seaside; the lakeside does
    // likewise.
    hills.pines = true;
    // Has the lowest fraction of the ten, 0.45 against the city's 1.0.
    static const Palette farmland{Vec4(0.52f, 0.60f, 0.30f, 1),
                                  kGreyPaving,
                                  kKerb,
                                  Frontage::Farms,
                                  Frontage::Trees,
                                  0.45f,
                                  1,
                                  2,
                                  Vec4(0.62f, 0.62f, 0.32f, 1),
                                  kRock,
                                  false,
                                  kSea};
    static Palette lakeside{Vec4(0.30f, 0.48f, 0.28f, 1),
                            kGreyPaving,
                            kKerb,
                            Frontage::Trees,
                            Frontage::Huts,
                            0.55f,
                            1,
                            2,
                            Vec4(0.30f, 0.46f, 0.28f, 1),
                            kRock,
                            true,
                            Vec4(0.14f, 0.36f, 0.46f, 1)};
    lakeside.pines = true;
    // There is no default case, so a compiler that checks enum switches can point out a place left
    // out here.
    switch (place) {
    case Place::TownCentre:
        return town;
    case Place::Suburbs:
        return suburbs;
    case Place::Industrial:
        return industrial;
    case Place::Seaside:
        return seaside;
    case Place::Village:
        return village;
    case Place::OldTown:
        return oldTown;
    case Place::City:
        return city;
    case Place::Hills:
        return hills;
    case Place::Farmland:
        return farmland;
    case Place::Lakeside:
        return lakeside;
    }
    // Reached only by a value with no case above; the town stands in, so the function returns a
    // valid reference even then.
    return town;
}

} // namespace content::places
