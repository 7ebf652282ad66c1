#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "bookdb/atlas/projdata.h"

/// A sheet of an atlas: turns degrees into pixels of its picture and back.
class CUMapObj {
public:
    /// The sheet for `data.kind`; null for an unknown kind.
    static std::unique_ptr<CUMapObj> make(proj_data data);

    explicit CUMapObj(proj_data data) : data_(std::move(data)) {}
    virtual ~CUMapObj() = default;

    /// The pixel may lie outside the picture.
    virtual proj_data::Point Geo2Pix(double longitude, double latitude) const = 0;
    virtual void Pix2Geo(double& longitude, double& latitude, proj_data::Point pixel) const = 0;

    const proj_data& data() const { return data_; }

    /// Whether the place lies within the sheet's ranges of longitude and latitude.
    bool covers(double longitude, double latitude) const;

    /// The place's pixel, when that lies on the drawn part of the picture.
    std::optional<proj_data::Point> drawnPixel(double longitude, double latitude) const;

protected:
    const proj_data data_;
};

/// Kind 'H': the world in the Eckert V projection.
class CUMapPlanisph : public CUMapObj {
public:
    using CUMapObj::CUMapObj;
    proj_data::Point Geo2Pix(double longitude, double latitude) const override;
    void Pix2Geo(double& longitude, double& latitude, proj_data::Point pixel) const override;
};

/// Kind 'P': azimuthal and equidistant about a pole.
class CUMapPolare : public CUMapObj {
public:
    using CUMapObj::CUMapObj;
    proj_data::Point Geo2Pix(double longitude, double latitude) const override;
    void Pix2Geo(double& longitude, double& latitude, proj_data::Point pixel) const override;
};

/// The projections onto a cone with two standard parallels.
class CUMapConic : public CUMapObj {
public:
    using CUMapObj::CUMapObj;
    proj_data::Point Geo2Pix(double longitude, double latitude) const override;
    void Pix2Geo(double& longitude, double& latitude, proj_data::Point pixel) const override;

protected:
    struct Cone {
        /// Angle on the sheet per angle of longitude.
        double spread;
        /// The latitude, in radians, at which the radius would be 0.
        double apex;
    };

    virtual Cone cone() const = 0;
};

/// Kind 'K'.
class CUMapAzimuth : public CUMapConic {
public:
    using CUMapConic::CUMapConic;

private:
    Cone cone() const override;
};

/// Kind 'D': de l'Isle's equidistant cone.
class CUMapDelille : public CUMapConic {
public:
    using CUMapConic::CUMapConic;

private:
    Cone cone() const override;
};

/// Kind 'L': Lambert's azimuthal equal-area projection.
class CUMapLambert : public CUMapObj {
public:
    using CUMapObj::CUMapObj;
    proj_data::Point Geo2Pix(double longitude, double latitude) const override;
    void Pix2Geo(double& longitude, double& latitude, proj_data::Point pixel) const override;
};
