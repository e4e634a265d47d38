-- The account's overdue unpaid debt in S1: what it owes on the ERP movements (TBLCAHAR) that
-- fell due more than @VADE days ago, less everything it has paid. Payments settle the oldest
-- debts first, so a payment counts against the overdue debts before the ones not yet due. A
-- movement without a due date falls due on its date. Never below 0.
-- params: @CARIKOD text, @VADE integer = 0
SELECT ROUND(MAX(0,
           COALESCE((SELECT SUM(BORC) FROM TBLCAHAR
                     WHERE CARI_KOD = @CARIKOD
                       AND date(COALESCE(VADE_TARIHI, TARIH))
                           < date('now', 'localtime',
                                  '-' || CAST(COALESCE(@VADE, 0) AS INTEGER) || ' days')), 0)
           - COALESCE((SELECT SUM(ALACAK) FROM TBLCAHAR WHERE CARI_KOD = @CARIKOD), 0)), 2)
       AS S1;
