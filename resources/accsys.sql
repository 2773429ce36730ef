-- The installed system database: registered users, the organisation's settings (one row)
-- and the staging table every module shares. Widths and empty-text rules are constraints.
-- The tables as the first installed files had them: the build then runs the program's upgrade
-- steps of this file on it (startup/SystemSchema.cpp), which add what came later.

CREATE TABLE [Users] (
    [Name] TEXT(30) NOT NULL COLLATE NOCASE CHECK (length([Name]) BETWEEN 1 AND 30),
    [Password] TEXT,
    [Level] SMALLINT
);
CREATE INDEX [Users Name] ON [Users] ([Name]);

CREATE TABLE [System] (
    [Name] TEXT(40) COLLATE NOCASE CHECK (length([Name]) <= 40),
    [Street] TEXT(40) COLLATE NOCASE CHECK (length([Street]) <= 40),
    [City] TEXT(40) COLLATE NOCASE CHECK (length([City]) <= 40),
    [State] TEXT(3) COLLATE NOCASE CHECK (length([State]) <= 3),
    [Zipcode] TEXT(10) COLLATE NOCASE CHECK (length([Zipcode]) <= 10),
    [Phone] TEXT(20) COLLATE NOCASE CHECK (length([Phone]) <= 20),
    [Fax] TEXT(20) COLLATE NOCASE CHECK (length([Fax]) <= 20),
    [Email] TEXT(60) COLLATE NOCASE CHECK (length([Email]) <= 60),
    [Data Location] TEXT(260) COLLATE NOCASE CHECK (length([Data Location]) <= 260),
    [Fiscal Start] DATETIME TEXT,
    [Fiscal End] DATETIME TEXT,
    [Text Editor] TEXT(260) COLLATE NOCASE CHECK (length([Text Editor]) <= 260),
    [CostCenter] BOOLEAN CHECK ([CostCenter] IN (0, 1)),
    [Receivable] BOOLEAN CHECK ([Receivable] IN (0, 1)),
    [Version] TEXT(20) COLLATE NOCASE CHECK (length([Version]) <= 20)
);
INSERT INTO [System] ([Name], [Data Location]) VALUES ('', '');

CREATE TABLE [Scratchpad] (
    [Entry Number] INTEGER,
    [Account Number] TEXT(5) COLLATE NOCASE CHECK (length([Account Number]) <= 5),
    [Account Name] TEXT(40) COLLATE NOCASE CHECK (length([Account Name]) <= 40),
    [Transaction Date] DATETIME TEXT,
    [Description] TEXT(60) COLLATE NOCASE CHECK (length([Description]) <= 60),
    [Debit] CURRENCY,
    [Credit] CURRENCY,
    [Check Number] TEXT(10) COLLATE NOCASE CHECK (length([Check Number]) <= 10),
    [Costcenter] TEXT(3) COLLATE NOCASE CHECK (length([Costcenter]) <= 3),
    [Module] TEXT(1) COLLATE NOCASE CHECK (length([Module]) <= 1)
);

-- The built-in master login: its name and the Argon2id hash of its password. It admits an
-- administrator beside the registered users.
CREATE TABLE [Master Login] (
    [Name] TEXT(30) NOT NULL COLLATE NOCASE,
    [Password] TEXT NOT NULL
);
INSERT INTO [Master Login] VALUES ('BLOQUET', '$argon2id$v=19$m=65536,t=2,p=1$994lv03At+74eBx/oEfKKA$b9evW7imgcrpvzFG6avKo0xtnUCfnu5m9rBa18JNKQk');
