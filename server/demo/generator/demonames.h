#pragma once

#include <string>
#include <vector>

namespace server::demo {

// Word lists of the demo data (UTF-8).

struct PartType
{
    std::string name;     // "FREN BALATASI"
    std::string category; // main category code
    std::string subCategory;
    double minPrice;
    double maxPrice;
    bool hasPosition; // front/rear/left/right make sense
    std::string unit; // "ADET", "TAKIM", "LT"
};

struct Category
{
    std::string code;
    std::string name;
    int level;
};

struct VehicleMake
{
    std::string name;
    std::vector<std::string> models;
};

struct Brand
{
    std::string name;
    std::string prefix; // stock code prefix
    std::string country;
};

struct City
{
    std::string plate;
    std::string name;
    std::vector<std::string> districts;
};

const std::vector<PartType> &partTypes();
const std::vector<Category> &categories();
const std::vector<std::string> &positions();
const std::vector<VehicleMake> &vehicleMakes();
const std::vector<Brand> &brands();
const std::vector<City> &cities();
const std::vector<std::string> &surnames();
const std::vector<std::string> &firstNames();
const std::vector<std::string> &tradeWords();   // "OTO YEDEK PARÇA", "OTOMOTİV"
const std::vector<std::string> &companyForms(); // "LTD. ŞTİ.", "A.Ş."
const std::vector<std::string> &streets();

} // namespace server::demo
