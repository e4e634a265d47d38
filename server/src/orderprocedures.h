#pragma once

namespace server {

class ProcedureRegistry;

// The order-saving procedure (C++: it refuses a basket with nothing ticked with a message of its
// own):
//   ap_SiparisKaydetDepo @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU, @SIPARISNOT,
//                        @SEVKTIPI, @SEVKFIRMA, @GONDERENID, @NAKLIYE, @SUBEKODU, @DEPOKODU
void registerOrderProcedures(ProcedureRegistry &registry);

} // namespace server
