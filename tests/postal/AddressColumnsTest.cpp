// Which of a row's columns its postal address is made of, where an export has several for a part.
#include <gtest/gtest.h>

#include "postal/AddressOf.h"

namespace sw::test {
namespace {

// Each part from the first of its columns that the row fills; a whole formatted address only
// where every part of its address is empty, so that nothing prints twice.
TEST(PostalColumns, AnEmptyColumnGivesWayToTheNextOfItsPart) {
    const std::string outlook = "Name,Home Address,Home Street,Home Street 2,Home City,Home State,Home Postal Code\n";
    const std::string google = "Name,Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,"
                               "Address 1 - Country\n";
    const struct {
        std::string csv;
        Lines address;
    } cases[] = {
        {"Name,Address,Street,City,Zip\nAnn,,1 Real St,Town,12345\n", {"Ann", "1 Real St", "Town 12345"}},
        {"Name,Address,Street,City,Zip\nAnn,2 First St,1 Real St,Town,12345\n", {"Ann", "2 First St", "Town 12345"}},
        {"Name,Town,City,Zip,Postcode\nAnn,,Leeds,,LS1 1AA\n", {"Ann", "Leeds LS1 1AA"}},
        // A plain Address is a street still.
        {"Name,Address,City,State,Zip\nAnn,5 Elm St,Boise,ID,83702\n", {"Ann", "5 Elm St", "Boise, ID 83702"}},
        {outlook + "Ann,,5 Elm St,Unit 2,Boise,ID,83702\n", {"Ann", "5 Elm St", "Unit 2", "Boise, ID 83702"}},
        {outlook + "Ann,\"5 Elm St\nBoise, ID 83702\",5 Elm St,,Boise,ID,83702\n",
         {"Ann", "5 Elm St", "Boise, ID 83702"}},
        {outlook + "Ann,\"5 Elm St\nBoise, ID 83702\",,,,,\n", {"Ann", "5 Elm St", "Boise, ID 83702"}},
        {outlook + "Ann,\"5 Elm St\nBoise, ID 83702\",,,,,83702\n", {"Ann", "83702"}},
        // Without its Street column, Home Address is the street.
        {"Name,Home Address,Home City\nAnn,5 Elm St,Boise\n", {"Ann", "5 Elm St", "Boise"}},
        {google + "Ann,\"PO Box 42\nCheyenne, WY 82001\nUSA\",,,,\n",
         {"Ann", "PO Box 42", "Cheyenne, WY 82001", "USA"}},
        {google + "Ann,\"PO Box 42\nCheyenne, WY 82001\",,Cheyenne,PO Box 42,\n", {"Ann", "PO Box 42", "Cheyenne"}},
        // The formatted address of the first address that has one, before a later address's parts.
        {"Name,Address 1 - Formatted,Address 1 - City,Home Street,Home City\nAnn,\"1 Main\nRome\",,9 Elm,Oslo\n",
         {"Ann", "1 Main", "Rome"}},
    };
    for (const auto& c : cases) EXPECT_EQ(addressOf(c.csv), c.address) << c.csv;
}

}  // namespace
}  // namespace sw::test
