#include "postal/UspsWords.h"

#include <string>
#include <unordered_map>

namespace sw::postal {
namespace {

// The Postal Service's street suffixes: the standard abbreviation first, then the suffix's name
// and the other spellings it lists for it. A standard that is the name itself (Mall, Row, Walk)
// has a line only where other spellings go with it.
constexpr std::string_view suffixes[] = {
    "aly allee alley ally",
    "anx anex annex annx",
    "arc arcade",
    "ave av aven avenu avenue avn avnue",
    "byu bayoo bayou",
    "bch beach",
    "bnd bend",
    "blf bluf bluff",
    "blfs bluffs",
    "btm bot bottm bottom",
    "blvd boul boulevard boulv",
    "br brnch branch",
    "brg brdge bridge",
    "brk brook",
    "brks brooks",
    "bg burg",
    "bgs burgs",
    "byp bypa bypas bypass byps",
    "cp camp cmp",
    "cyn canyn canyon cnyn",
    "cpe cape",
    "cswy causeway causwa",
    "ctr cen cent center centr centre cnter cntr",
    "ctrs centers",
    "cir circ circl circle crcl crcle",
    "cirs circles",
    "clf cliff",
    "clfs cliffs",
    "clb club",
    "cmn common",
    "cmns commons",
    "cor corner",
    "cors corners",
    "crse course",
    "ct court",
    "cts courts",
    "cv cove",
    "cvs coves",
    "crk creek",
    "cres crescent crsent crsnt",
    "crst crest",
    "xing crossing crssng",
    "xrd crossroad",
    "xrds crossroads",
    "curv curve",
    "dl dale",
    "dm dam",
    "dv div divide dvd",
    "dr driv drive drv",
    "drs drives",
    "est estate",
    "ests estates",
    "expy exp expr express expressway expw",
    "ext extension extn extnsn",
    "exts extensions",
    "fls falls",
    "fry ferry frry",
    "fld field",
    "flds fields",
    "flt flat",
    "flts flats",
    "frd ford",
    "frds fords",
    "frst forest forests",
    "frg forg forge",
    "frgs forges",
    "frk fork",
    "frks forks",
    "ft fort frt",
    "fwy freeway freewy frway frwy",
    "gdn garden gardn grden grdn",
    "gdns gardens grdns",
    "gtwy gateway gatewy gatway gtway",
    "gln glen",
    "glns glens",
    "grn green",
    "grns greens",
    "grv grov grove",
    "grvs groves",
    "hbr harb harbor harbr hrbor",
    "hbrs harbors",
    "hvn haven",
    "hts ht heights",
    "hwy highway highwy hiway hiwy hway",
    "hl hill",
    "hls hills",
    "holw hllw hollow hollows holws",
    "inlt inlet",
    "is island islnd",
    "iss islands islnds",
    "isle isles",
    "jct jction jctn junction junctn juncton",
    "jcts jctns junctions",
    "ky key",
    "kys keys",
    "knl knol knoll",
    "knls knolls",
    "lk lake",
    "lks lakes",
    "lndg landing lndng",
    "ln lane",
    "lgt light",
    "lgts lights",
    "lf loaf",
    "lck lock",
    "lcks locks",
    "ldg ldge lodg lodge",
    "loop loops",
    "mnr manor",
    "mnrs manors",
    "mdw meadow",
    "mdws meadows medows",
    "ml mill",
    "mls mills",
    "msn mission missn mssn",
    "mtwy motorway",
    "mt mnt mount",
    "mtn mntain mntn mountain mountin mtin",
    "mtns mntns mountains",
    "nck neck",
    "orch orchard orchrd",
    "oval ovl",
    "opas overpass",
    "park prk parks",
    "pkwy parkway parkwy pkway pky parkways pkwys",
    "psge passage",
    "path paths",
    "pike pikes",
    "pne pine",
    "pnes pines",
    "pl place",
    "pln plain",
    "plns plains",
    "plz plaza plza",
    "pt point",
    "pts points",
    "prt port",
    "prts ports",
    "pr prairie prr",
    "radl rad radial radiel",
    "rnch ranch ranches rnchs",
    "rpd rapid",
    "rpds rapids",
    "rst rest",
    "rdg rdge ridge",
    "rdgs ridges",
    "riv river rvr rivr",
    "rd road",
    "rds roads",
    "rte route",
    "shl shoal",
    "shls shoals",
    "shr shoar shore",
    "shrs shoars shores",
    "skwy skyway",
    "spg spng spring sprng",
    "spgs spngs springs sprngs",
    "spur spurs",
    "sq sqr sqre squ square",
    "sqs sqrs squares",
    "sta station statn stn",
    "stra strav straven stravenue stravn strvn strvnue",
    "strm stream streme",
    "st street strt str",
    "sts streets",
    "smt sumit sumitt summit",
    "ter terr terrace",
    "trwy throughway",
    "trce trace traces",
    "trak track tracks trk trks",
    "trfy trafficway",
    "trl trail trails trls",
    "trlr trailer trlrs",
    "tunl tunel tunls tunnel tunnels tunnl",
    "tpke trnpk turnpike turnpk",
    "upas underpass",
    "un union",
    "uns unions",
    "vly valley vally vlly",
    "vlys valleys",
    "via vdct viadct viaduct",
    "vw view",
    "vws views",
    "vlg vill villag village villg villiage",
    "vlgs villages",
    "vl ville",
    "vis vist vista vst vsta",
    "walk walks",
    "way wy",
    "wl well",
    "wls wells",
};

// Its secondary unit designators (Apartment 4, Suite 200), those written other than in full.
// Key, Lot, Pier, Rear, Side, Slip, Stop and Unit stand as they are; Key is a suffix above.
constexpr std::string_view units[] = {
    "apt apartment", "bsmt basement", "bldg building", "dept department", "fl floor",
    "frnt front",    "hngr hangar",   "lbby lobby",    "lowr lower",      "ofc office",
    "ph penthouse",  "rm room",       "spc space",     "ste suite",       "uppr upper",
};

using Words = std::unordered_map<std::string_view, std::string_view>;

void add(Words& words, std::string_view line) {
    const std::string_view standard = line.substr(0, line.find(' '));
    words.emplace(standard, standard);
    for (std::size_t at = standard.size(); at < line.size();) {
        const std::size_t begin = at + 1, end = std::min(line.find(' ', begin), line.size());
        words.emplace(line.substr(begin, end - begin), standard);
        at = end;
    }
}

const Words& standardWords() {
    static const Words words = [] {
        Words made;
        for (const std::string_view line : suffixes) add(made, line);
        for (const std::string_view line : units) add(made, line);  // emplace keeps a suffix's meaning
        return made;
    }();
    return words;
}

}  // namespace

std::string_view uspsStandardWord(std::string_view word) {
    // No spelling in the lists is longer than "expressway": a longer word is no look-up.
    if (word.size() > 10 || word.empty()) return word;
    const Words& words = standardWords();
    const auto found = words.find(word);
    return found == words.end() ? word : found->second;
}

}  // namespace sw::postal
